// kzgen's reading of its argument and the console texts.
//
// The switch itself is decoded where every program decodes it
// (generate/switch_reading.h); kzgen decides here what a missing argument and a
// bad first character mean to it.  The texts are kept here as UTF-8 exactly
// as the program prints them, ideographic and runs of ordinary spaces
// included, and leave through print_text: as they are for a UTF-8 terminal,
// as CP932 bytes everywhere else.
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
// Kept apart from the tail because both forms of the usage text print it, while the tail belongs
// to the long form alone.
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

}  // namespace

// Writes one text to the console, and outside a UTF-8 console only after the whole of it has
// converted: on failure nothing of this text appears and the reason is returned. The CP932 form
// has to fit the 1024-byte buffer, so longer output goes out in pieces through print_texts.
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

// Stops at the first text that does not convert; the ones before it are already on the console by
// then.
Conversion print_texts(std::span<const char* const> texts) {
    for (const char* text : texts) {
        if (const Conversion result = print_text(text); result != Conversion::kDone) return result;
    }
    return Conversion::kDone;
}

// Reports a failed conversion on standard error, bypassing print_text, which is what failed. The
// fixed result 1 lets read_switch return the call directly as its stop value.
int say_not_printed(Conversion failure) {
    char line[128];
    const int n = std::snprintf(line, sizeof line, "kzgen: %s\n", platform::conversion_text(failure));
    platform::error_write(line, static_cast<std::size_t>(n));
    return 1;
}

// Each part is printed only if the one before it converted, so the result names the first failure.
Conversion show_usage(bool long_form) {
    Conversion result = print_texts(kUsageHead);
    if (result == Conversion::kDone) result = print_text(kUsageLastSwitchLine);
    if (result == Conversion::kDone && long_form) result = print_texts(kUsageTail);
    return result;
}

std::optional<int> read_switch(int argc, const char* const* argv, PuzzleSpec& asked) {
    if (argc < 2 || argv[1] == nullptr) {
        if (const Conversion result = show_usage(true); result != Conversion::kDone) return say_not_printed(result);
        platform::console_read_char();
        // An easy ordinary puzzle without symmetry.
        asked = PuzzleSpec{PuzzleType::kOrdinaryEasy, 0, Symmetry::kNone, Thinning::kKeep, false};
        return std::nullopt;
    }
    const SwitchReading reading = decode_switch(argv[1]);
    if (reading.fault == SwitchFault::kBadKind) {
        const Conversion result = show_usage(false);
        return result == Conversion::kDone ? 0 : say_not_printed(result);
    }
    // Without the slash an easy puzzle, without a type none: kzgen makes
    // what the switch names, as it always has.
    asked = reading.asked;
    return std::nullopt;
}

Conversion show_banner(const PuzzleSpec& asked) {
    const char* progress = is_guess_type(asked.type) ? kProgressGuess
                           : asked.level == 0        ? kProgressEasy
                           : asked.level == 1        ? kProgressLevel1
                           : asked.level == 2        ? kProgressLevel2
                                                    : kProgressLevel34;
    const char* const texts[] = {kBanner, progress};
    return print_texts(texts);
}

void print_attempt_counter(int attempt) {
    char text[16];
    // The longest int takes 11 characters with its sign, so with the colon and the NUL at most 13
    // of the 16 bytes are used.
    std::snprintf(text, sizeof text, "%d:", attempt);
    // Digits and a colon, after the banner was printed: they always convert.
    static_cast<void>(print_text(text));
}

namespace {
constexpr KeyTest kConsoleKeys{platform::key_watch_begin, platform::key_waiting, platform::key_watch_end,
                               platform::key_watch_abort};
}  // namespace

const KeyTest& console_key_test() { return kConsoleKeys; }

// These three pass the conversion result back, in the form say_not_printed takes.
Conversion print_success() { return print_text(kSuccess); }
Conversion print_failure() { return print_text(kFailure); }
Conversion print_cannot_write() { return print_text(kCannotWrite); }

}  // namespace kz
