// The switch and the console texts.
//
// The switch is a slash and four characters: the kind of puzzle (ordinary,
// diagonal, diagonal found by search), the difficulty, the symmetry of the
// clue pattern and whether it is thinned further.  The texts are kept here as
// UTF-8 exactly as the program prints them, ideographic and runs of ordinary
// spaces included, and leave through print_text: as they are for a UTF-8
// terminal, as CP932 bytes everywhere else.
#include "commands/console_texts.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "generate/generator.h"
#include "platform/cp932.h"
#include "platform/platform.h"

namespace kz {

namespace {

// Rows 1-19 of the usage text, shared by both forms.
constexpr const char* kUsageHead[] = {
    "\nこのプログラムはナンバープレイスの問題を自動作成するものです。\n",
    "作成された問題は kz.htm という名前で保存されます。\n",
    "作られた問題の善し悪しはあなたの普段の行い次第です。\n",
    "但し、たまには間違える事もあるかも知れないのでそのつもりで。\n",
    "使用方法\n",
    " kzgen/switch\n",
    "    switch 第１文字　1:普通の問題\n",
    "                     2:斜めにも１～９が揃う問題\n",
    " 　                  3:２と同じ（時間がかかるが出来る確率は高い）\n",
    "   　      第２文字  1:普通の問題\n",
    "     　              2:難問１（やや難問だが理詰めで解ける）\n",
    "     　              3:難問２（難問だが理詰めで解ける）\n",
    "     　              4:難問３_１（超難問だが理詰めで解ける）\n",
    "     　              5:難問３_２（超難問だが理詰めで解ける）\n",
    "       　            6:難問４（山勘が必要）\n",
    "         　第３文字  1:左右対称\n",
    "           　        2:回転対称\n",
    "                     3:非対称\n",
    "           第４文字  1:そのまま\n",
};
constexpr const char* kUsageLastSwitchLine = "                     2:文字数を最小にします（対称にはなりません）\n";
constexpr const char* kUsageTail[] = {
    "\n",
    "　本プログラムはコマンドラインで使用してください\n",
    "　Enter を押してください とりあえず簡単な問題を作ります\n",
};

constexpr const char* kBanner = "\n  ＫＺＧＥＮ問題自動作成プログラム \n\n";
constexpr const char* kProgressEasy = "          ***** 只今作成中 *****\n";
constexpr const char* kProgressLevel1 = "      ***** 只今やや難問作成中 *****\n";
constexpr const char* kProgressLevel2 = "        ***** 只今難問作成中 *****\n";
constexpr const char* kProgressLevel34 =
    "       ***** 只今超難問作成中 *****\n"
    "　出来た作品が超難問ではない場合もあります\n     悪しからず\n"
    "          少々時間がかかります\n";
constexpr const char* kProgressGuess = "       ***** 只今山勘問題作成中 *****\n";
constexpr const char* kSuccess =
    "\n          ***** 出来ました *****\n"
    "　  作品が気に入って頂ければ幸いです\n";
constexpr const char* kFailure = "    ***** 残念ながら出来ませんでした *****\n";
constexpr const char* kCannotWrite = "\n書き込めません\n";

struct SwitchRow {
    char kind;
    char difficulty;
    PuzzleType puzzle_type;
    int difficulty_level;
    int diagonal_search;
};

constexpr SwitchRow kSwitchTable[] = {
    {'1', '1', PuzzleType::kOrdinaryEasy, 0, 0},      {'1', '2', PuzzleType::kOrdinaryTechnique, 1, 0},
    {'1', '3', PuzzleType::kOrdinaryTechnique, 2, 0}, {'1', '4', PuzzleType::kOrdinaryTechnique, 3, 0},
    {'1', '5', PuzzleType::kOrdinaryTechnique, 4, 0}, {'1', '6', PuzzleType::kOrdinaryGuess, 0, 0},
    {'2', '1', PuzzleType::kDiagonalEasy, 0, 0},      {'2', '2', PuzzleType::kDiagonalTechnique, 1, 0},
    {'2', '3', PuzzleType::kDiagonalTechnique, 2, 0}, {'2', '4', PuzzleType::kDiagonalTechnique, 3, 0},
    {'2', '5', PuzzleType::kDiagonalTechnique, 4, 0}, {'2', '6', PuzzleType::kDiagonalGuess, 0, 0},
    {'3', '1', PuzzleType::kDiagonalEasy, 0, 1},      {'3', '2', PuzzleType::kDiagonalTechnique, 1, 1},
    {'3', '3', PuzzleType::kDiagonalTechnique, 2, 1}, {'3', '4', PuzzleType::kDiagonalTechnique, 3, 1},
    {'3', '5', PuzzleType::kDiagonalTechnique, 4, 1}, {'3', '6', PuzzleType::kDiagonalGuess, 0, 0},
};

// Character at position i of the argument, or 0 beyond its end.
char switch_char(const char* s, int i) {
    for (int k = 0; k < i; ++k) {
        if (s[k] == '\0') return '\0';
    }
    return s[i];
}

}  // namespace

Conversion print_text(const char* utf8) {
    if (platform::console_utf8()) {
        platform::console_write(utf8, std::strlen(utf8));
        return Conversion::kDone;
    }
    char bytes[1024];
    std::size_t n = 0;
    const Conversion result = platform::to_cp932(utf8, bytes, sizeof bytes, n);
    if (result == Conversion::kDone) platform::console_write(bytes, n);
    return result;
}

Conversion print_texts(std::span<const char* const> texts) {
    for (const char* text : texts) {
        if (const Conversion result = print_text(text); result != Conversion::kDone) return result;
    }
    return Conversion::kDone;
}

int say_not_printed(Conversion failure) {
    char line[128];
    const int n = std::snprintf(line, sizeof line, "kzgen: %s\n", platform::conversion_text(failure));
    platform::error_write(line, static_cast<std::size_t>(n));
    return 1;
}

Conversion show_usage(bool long_form) {
    Conversion result = print_texts(kUsageHead);
    if (result == Conversion::kDone) result = print_text(kUsageLastSwitchLine);
    if (result == Conversion::kDone && long_form) result = print_texts(kUsageTail);
    return result;
}

std::optional<int> read_switch(Generator& gen, int argc, const char* const* argv) {
    if (argc < 2 || argv[1] == nullptr) {
        if (const Conversion result = show_usage(true); result != Conversion::kDone) return say_not_printed(result);
        platform::console_read_char();
        gen.solver.puzzle_type = PuzzleType::kOrdinaryEasy;
        gen.solver.difficulty_level = 0;
        gen.settings.symmetry_mode = Symmetry::kNone;
        gen.settings.minimize_mode = Thinning::kKeep;
        return std::nullopt;
    }
    const char* s = argv[1];
    if (s[0] != '/') {
        gen.solver.puzzle_type = PuzzleType::kOrdinaryEasy;
    } else {
        const char kind = switch_char(s, 1);
        if (kind != '1' && kind != '2' && kind != '3') {
            const Conversion result = show_usage(false);
            return result == Conversion::kDone ? 0 : say_not_printed(result);
        }
        const char difficulty = switch_char(s, 2);
        for (const SwitchRow& row : kSwitchTable) {
            if (row.kind == kind && row.difficulty == difficulty) {
                gen.solver.puzzle_type = row.puzzle_type;
                gen.solver.difficulty_level = row.difficulty_level;
                gen.settings.diagonal_search = row.diagonal_search;
            }
        }
    }
    const char symmetry = switch_char(s, 3);
    gen.settings.symmetry_mode = symmetry == '3' ? Symmetry::kNone : symmetry == '2' ? Symmetry::kRotation : Symmetry::kMirror;
    if (gen.settings.symmetry_mode != Symmetry::kNone) {
        gen.settings.minimize_mode = switch_char(s, 4) == '2' ? Thinning::kThin : Thinning::kKeep;
    }
    return std::nullopt;
}

Conversion show_banner(Generator& gen) {
    const bool guess = is_guess_type(gen.solver.puzzle_type);
    const char* progress = guess                               ? kProgressGuess
                           : gen.solver.difficulty_level == 0 ? kProgressEasy
                           : gen.solver.difficulty_level == 1 ? kProgressLevel1
                           : gen.solver.difficulty_level == 2 ? kProgressLevel2
                                                              : kProgressLevel34;
    const char* const texts[] = {kBanner, progress};
    return print_texts(texts);
}

void print_attempt_counter(int attempt) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:", attempt);
    // Digits and a colon, after the banner was printed: they always convert.
    static_cast<void>(print_text(text));
}

Conversion print_success() { return print_text(kSuccess); }
Conversion print_failure() { return print_text(kFailure); }
Conversion print_cannot_write() { return print_text(kCannotWrite); }

}  // namespace kz
