// Reading what kzbatch and kzsite write: text grids, switches and the
// puzzles of a site manifest.
#include "print/sources.h"

#include "batch/naming.h"
#include "generate/switch_reading.h"
#include "grade/grade.h"

namespace kz::print {

namespace {

// On false, `out` may already hold the digits before the bad one, so callers drop the puzzle.
bool digits_of(const std::string& text, Digits& out, bool blanks_allowed) {
    if (text.size() != 81) return false;
    for (int k = 0; k < 81; ++k) {
        const char ch = text[static_cast<std::size_t>(k)];
        // The lowest character allowed is '0' for clues, where it marks a blank, and '1' for a
        // solution, which has no blanks.
        if (ch < (blanks_allowed ? '0' : '1') || ch > '9') return false;
        out[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(ch - '0');
    }
    return true;
}

}  // namespace

bool switch_level(const std::string& sw, int& grade, bool& diagonal) {
    std::string error;
    const std::optional<PuzzleSpec> asked = parse_switch(sw, error);
    if (!asked) return false;
    diagonal = is_diagonal(asked->type);
    grade = is_guess_type(asked->type) ? kGradeGuess : asked->level == 0 ? kGradeSingles : asked->level;
    return true;
}

bool parse_text_grid(const std::string& bytes, Digits& clues) {
    // 19 lines of 19 double-byte characters, CR LF after each; the cells are
    // the even characters of the odd lines.
    constexpr std::size_t kLineBytes = 19 * 2 + 2;
    // The size must be exactly 19 * 40 = 760 bytes, which keeps the offsets below within the text.
    if (bytes.size() != 19 * kLineBytes) return false;
    for (int r = 0; r < 9; ++r) {
        const std::size_t line = static_cast<std::size_t>(2 * r + 1) * kLineBytes;
        if (bytes.compare(line + 38, 2, "\r\n") != 0) return false;
        for (int c = 0; c < 9; ++c) {
            const auto lead = static_cast<unsigned char>(bytes[line + 2 + 4 * static_cast<std::size_t>(c)]);
            const auto trail = static_cast<unsigned char>(bytes[line + 3 + 4 * static_cast<std::size_t>(c)]);
            std::uint8_t d;
            if (lead == 0x81 && trail == 0x40) {
                d = 0;  // an ideographic space
            } else if (lead == 0x82 && trail >= 0x50 && trail <= 0x58) {
                d = static_cast<std::uint8_t>(trail - 0x4F);  // full-width 1-9
            } else {
                return false;
            }
            clues[static_cast<std::size_t>(r * 9 + c)] = d;
        }
    }
    return true;
}

void add_site_puzzles(const site::Manifest& manifest, std::vector<BookPuzzle>& puzzles) {
    for (const site::ManifestDate& day : manifest.dates) {
        for (const site::ManifestPuzzle& entry : day.puzzles) {
            BookPuzzle p;
            p.date = site::date_text(day.day);
            p.sw = entry.sw;
            p.second = batch::time_text(entry.second);
            // Named by its switch, as the site's pages name it.
            switch_level(p.sw, p.grade, p.diagonal);
            digits_of(entry.clues, p.clues, true);
            digits_of(entry.solution, p.solution, false);
            puzzles.push_back(p);
        }
    }
}

}  // namespace kz::print
