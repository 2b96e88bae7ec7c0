// Reading the puzzles of a book from what the other commands write: a kzsite
// folder (its manifest site.json, in date order), a kzbatch folder (its
// puzzle folders, in switch and second order) or a file of puzzle lines as
// kzgrade reads them, each graded on the way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "print/book.h"
#include "site/manifest.h"

namespace kz::print {

struct SourceResult {
    // Messages about entries of a site manifest left out, one per entry; the
    // rest of the source is read.
    std::vector<std::string> skipped;
    // Set when the source as a whole cannot be read: then nothing of it is
    // taken.  A file of lines whose reading fails half-way has had its
    // messages told already.
    std::string failure;
};

// Told, as soon as it is found, of each part of a source left out: a bad
// line or one without exactly one solution, a puzzle folder that cannot be
// used.  Nothing of them is kept, so a source of any number of bad lines
// takes no more memory than one of a few.
using SkipReport = std::function<void(const std::string& message)>;

// Reads `path`, whichever of the three it is, appending its puzzles; the
// lines of a puzzle file are read as diagonal puzzles with `diagonal`.
SourceResult read_source(const std::string& path, bool diagonal, const SkipReport& report,
                         std::vector<BookPuzzle>& puzzles);

// The pieces, for the tests.
// The puzzles of a site's manifest (read and checked by kzsite's own
// reader), in its date order.
void add_site_puzzles(const site::Manifest& manifest, std::vector<BookPuzzle>& puzzles);
// The clues of a kz.txt text grid (code page 932); false when it is not one.
bool parse_text_grid(const std::string& bytes, Digits& clues);
// Grade and diagonal from a switch such as "/15" or "/2133"; false when the
// switch names no puzzle type.
bool switch_level(const std::string& sw, int& grade, bool& diagonal);

// The site's language and title, when `path` is a kzsite folder whose
// manifest can be read.
bool site_language(const std::string& path, Lang& lang, std::string& title);

}  // namespace kz::print
