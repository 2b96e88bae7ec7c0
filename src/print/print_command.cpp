// The kzprint command.
//
// Reads every source into one list of puzzles, telling each part left out as
// it is found, and draws the book into a temporary file beside BOOK.pdf.
// With --svg the two grids of each puzzle are then drawn into a hidden
// folder inside DIR.  Only when all of it is written does anything take its
// place: the grids first, each exchanged with the earlier file of its name,
// then the book; should the book fail to go in, the grids are exchanged
// back.  A failure thus leaves the earlier book and the earlier grids as they
// were, and a run killed on the way leaves temporaries that the next run
// into the same places removes.
#include "print/print_command.h"

#include <string>
#include <utility>
#include <vector>

#include "core/options.h"
#include "core/title_text.h"
#include "platform/dirs.h"
#include "platform/platform.h"
#include "platform/text_io.h"
#include "print/render.h"
#include "print/sources.h"

namespace kz::print {

namespace {

void error_line(const std::string& text) {
    const std::string line = "kzprint: " + text + "\n";
    platform::error_write_in_order(line.data(), line.size());
}

int usage_error(const std::string& text) {
    error_line(text + usage_hint("kzprint"));
    return 2;
}

// Takes a length because it serves both the usage array and the built version line. The result of
// the flush decides the status.
int print_text(const char* text, std::size_t length) {
    char reason[128];
    platform::text_output_write(text, length, reason, sizeof reason);
    return platform::text_output_flush(reason, sizeof reason) == 0 ? 0 : 2;
}

struct Options {
    std::string paper = "a4";
    int per_page = 0;
    bool answers = true;
    bool has_title = false;
    std::string title;
    bool has_lang = false;
    Lang lang = Lang::kJapanese;
    std::string svg;
    bool diagonal = false;
    std::string output;
    std::vector<std::string> sources;
};

const char kUsageHead[] =
    "usage: kzprint [--paper a4|a5|b5|letter] [--per-page 1|2|4|6] [--answers end|none]\n"
    "               [--title TEXT] [--lang ja|en] [--svg DIR] [--diagonal] -o BOOK.pdf SOURCE...\n"
    "Prints number-place puzzles as a PDF book: a title page, the puzzles with their\n"
    "number, level and origin, and their solutions at the end.  A SOURCE is a kzsite\n"
    "folder (in date order), a kzbatch folder (in switch and second order) or a file\n"
    "of puzzle lines as kzgrade reads them; several are printed in the order given.\n";

// A refused value: the message, with the pointer to the usage.
bool refuse(std::string& error, const std::string& text) {
    error = text + usage_hint("kzprint");
    return false;
}

constexpr Option<Options> kOptions[] = {
    {"--paper", nullptr, "P", "paper size: a4 (default), a5, b5 (JIS) or letter",
     [](Options& o, const std::string& value, std::string& error) {
         if (!paper_named(value)) return refuse(error, "--paper takes a4, a5, b5 or letter, not '" + value + "'");
         o.paper = value;
         return true;
     }},
    {"--per-page", nullptr, "N", "puzzles on a page: 1, 2, 4 or 6 (default 4, on a5 2)",
     [](Options& o, const std::string& value, std::string& error) {
         if (value != "1" && value != "2" && value != "4" && value != "6") {
             return refuse(error, "--per-page takes 1, 2, 4 or 6, not '" + value + "'");
         }
         o.per_page = value[0] - '0';
         return true;
     }},
    {"--answers", nullptr, "A", "end (default): the solutions after the puzzles; none: no solutions",
     [](Options& o, const std::string& value, std::string& error) {
         if (value != "end" && value != "none") return refuse(error, "--answers takes end or none, not '" + value + "'");
         o.answers = value == "end";
         return true;
     }},
    {"--title", nullptr, "TEXT", "the title on the first page (default: the site's title, or\nナンバープレイス / Number Place)",
     [](Options& o, const std::string& value, std::string& error) {
         error = title_error("--title", value);
         if (!error.empty()) return false;
         o.has_title = true;
         o.title = value;
         return true;
     }},
    {"--lang", nullptr, "L", "ja or en: the words for levels and headings (default: the\nsite's language, else ja)",
     [](Options& o, const std::string& value, std::string& error) {
         if (value != "ja" && value != "en") return refuse(error, "--lang takes ja or en, not '" + value + "'");
         o.has_lang = true;
         o.lang = value == "en" ? Lang::kEnglish : Lang::kJapanese;
         return true;
     }},
    {"--svg", nullptr, "DIR", "also write DIR/<n>.svg and DIR/<n>-answer.svg for each puzzle",
     [](Options& o, const std::string& value, std::string& error) {
         if (value.empty()) return refuse(error, "--svg needs a non-empty value");
         o.svg = value;
         return true;
     }},
    {"--diagonal", nullptr, nullptr, "read puzzle lines as diagonal puzzles (both long diagonals hold 1-9)",
     [](Options& o, const std::string&, std::string&) {
         o.diagonal = true;
         return true;
     }},
    {"-o", nullptr, "BOOK.pdf", "the book to write",
     [](Options& o, const std::string& value, std::string& error) {
         if (value.empty()) return refuse(error, "-o needs a non-empty value");
         o.output = value;
         return true;
     }},
    {"--help", "-h", nullptr, "print this text", nullptr, ParseResult::kHelp},
    {"--version", nullptr, nullptr, "print the version", nullptr, ParseResult::kVersion},
};

bool take_source(Options& o, const std::string& word, std::string&) {
    o.sources.push_back(word);
    return true;
}

constexpr CommandLine<Options> kCommandLine{"kzprint", kOptions, take_source, 15};

// Parses the command line; -1 when the run is to go on, else the status.
int parse_options(int argc, const char* const* argv, Options& o) {
    std::string error;
    const ParseResult parsed = parse_command_line(kCommandLine, argc, argv, o, error);
    if (parsed == ParseResult::kError) {
        error_line(error);
        return 2;
    }
    if (parsed == ParseResult::kHelp) {
        const std::string usage = usage_text(kUsageHead, kCommandLine);
        return print_text(usage.data(), usage.size());
    }
    if (parsed == ParseResult::kVersion) {
        const std::string line = version_line("kzprint");
        return print_text(line.data(), line.size());
    }
    if (o.output.empty()) return usage_error("no book to write: give -o BOOK.pdf");
    if (o.sources.empty()) return usage_error("no SOURCE to print from");
    return -1;
}

// Writes one file through the platform's file set into `dir`; `draw` fills it.
template <typename Draw>
int create_in_set(const std::string& dir, const std::string& name, Draw draw, std::string& error) {
    // `error` must be empty on entry, since the result at the end tests it as well as `drawn`. The
    // file only joins the set here; the caller commits or discards the set.
    const int handle = platform::file_create(dir.c_str(), name.c_str());
    if (handle < 0) {
        error = "cannot create it";
        return 1;
    }
    // Turns the platform's zero for success into the true that a ByteSink returns to go on.
    const ByteSink sink = [handle](const unsigned char* bytes, std::size_t length) {
        return platform::file_write(handle, reinterpret_cast<const char*>(bytes), length) == 0;
    };
    const bool drawn = draw(sink, error);
    // The finish comes first in the condition so that it runs even after a failed drawing. Its
    // message is set only when the drawing succeeded, which keeps the drawing's own reason.
    if (platform::file_finish(handle) != 0 && drawn) error = "cannot write it";
    return drawn && error.empty() ? 0 : 1;
}

void split_path(const std::string& path, std::string& dir, std::string& name) {
    // "book.pdf" gives "." and "book.pdf", "out/book.pdf" gives "out" and "book.pdf", and
    // "/book.pdf" keeps "/" as its directory. A path ending in a slash gives an empty name, which
    // run_kzprint refuses.
    const std::size_t slash = path.find_last_of('/');
    dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Refuses a book that is there as something other than a regular file, or
// that is one of the sources (by its file, whatever the name): putting the
// book in its place would turn a device or a pipe into a file, or throw the
// puzzles away.  The status, or -1 when the book may be written.
int refuse_book(const Options& o) {
    platform::FileIdentity book, source;
    std::string reason;
    const platform::PathKind kind = platform::inspect_path(o.output.c_str(), book, reason);
    if (kind == platform::kPathMissing) return -1;
    if (kind != platform::kPathFile) {
        error_line("cannot write '" + o.output + "': it is " +
                   (kind == platform::kPathDirectory ? "a directory" : "not a regular file"));
        return 2;
    }
    for (const std::string& s : o.sources) {
        const bool same = s == "-" ? platform::standard_input_identity(source) && source == book
                                   : platform::inspect_path(s.c_str(), source, reason) == platform::kPathFile && source == book;
        if (same) {
            error_line("cannot write '" + o.output + "': it is the source '" + s + "'");
            return 2;
        }
    }
    return -1;
}

// Progress on a terminal for books of many pages.
constexpr int kProgressPages = 20;

// The hidden folder in DIR that a run draws its SVG grids into.
constexpr const char* kSvgTemporaryPrefix = ".kzprint-svg-";

// The SVG grids of a book, drawn into a hidden folder of DIR that is locked
// while it lives; the grids' own names in DIR are taken only by place().
class SvgGrids {
public:
    explicit SvgGrids(std::string dir) : dir_(std::move(dir)) {}
    SvgGrids(const SvgGrids&) = delete;
    SvgGrids& operator=(const SvgGrids&) = delete;
    ~SvgGrids() {
        if (!temp_.empty()) platform::remove_tree(temp_.c_str());
    }

    // Draws the clues and the solution of every puzzle.  Stop signals are
    // held off meanwhile and looked for after each file; `sig` is set to one
    // that came, and the drawing stops there.  False with `error` when a
    // grid cannot be drawn or written.
    bool draw(const std::vector<BookPuzzle>& puzzles, int& sig, std::string& error) {
        if (!platform::make_temporary_directory(dir_.c_str(), kSvgTemporaryPrefix, temp_)) {
            error = "cannot write in '" + dir_ + "'";
            return false;
        }
        if (platform::lock_directory(temp_.c_str()) != 0) {
            error = "cannot write in '" + dir_ + "'";
            return false;
        }
        for (std::size_t k = 0; k < puzzles.size(); ++k) {
            const std::string n = std::to_string(k + 1);
            if (!draw_one(n + ".svg", puzzles[k].clues, puzzles[k].diagonal, error) ||
                !draw_one(n + "-answer.svg", puzzles[k].solution, puzzles[k].diagonal, error)) {
                return false;
            }
            if ((sig = platform::wait_stop_signal(0)) != 0) return false;
        }
        return true;
    }

    // Puts every grid in place, each exchanged with the earlier file of its
    // name, which is kept in the hidden folder until take_back or the end.
    // All or none: a grid that cannot go in takes the ones before it back.
    bool place(std::string& error) {
        for (const std::string& name : names_) {
            const std::string there = dir_ + "/" + name;
            const platform::PathKind kind = platform::path_kind(there.c_str());
            if (kind != platform::kPathMissing && kind != platform::kPathFile) {
                error = "cannot write '" + there + "': it is not a regular file";
                return false;
            }
        }
        for (; placed_ < names_.size(); ++placed_) {
            const std::string& name = names_[placed_];
            if (!platform::put_in_place((temp_ + "/" + name).c_str(), (dir_ + "/" + name).c_str())) {
                error = "cannot put '" + dir_ + "/" + name + "' in place";
                take_back();
                return false;
            }
        }
        return true;
    }

    // Puts the earlier files back where place() took their names.
    void take_back() {
        for (; placed_ > 0; --placed_) {
            const std::string& name = names_[placed_ - 1];
            const std::string aside = temp_ + "/" + name, there = dir_ + "/" + name;
            if (platform::path_kind(aside.c_str()) == platform::kPathFile) {
                platform::exchange_paths(aside.c_str(), there.c_str());
            } else {
                platform::rename_path(there.c_str(), aside.c_str());
            }
        }
    }

private:
    bool draw_one(const std::string& name, const Digits& digits, bool diagonal, std::string& error) {
        std::string bytes, why;
        const ByteSink sink = [&bytes](const unsigned char* data, std::size_t length) {
            bytes.append(reinterpret_cast<const char*>(data), length);
            return true;
        };
        if (!draw_grid_svg(digits, diagonal, sink, why) ||
            !platform::write_file((temp_ + "/" + name).c_str(), bytes.data(), bytes.size(), why)) {
            error = "cannot write '" + dir_ + "/" + name + "': " + why;
            return false;
        }
        names_.push_back(name);
        return true;
    }

    std::string dir_;
    std::string temp_;
    std::vector<std::string> names_;
    std::size_t placed_ = 0;
};

}  // namespace

int run_kzprint(int argc, const char* const* argv) {
    Options o;
    if (const int status = parse_options(argc, argv, o); status >= 0) return status;

    std::string dir, name;
    split_path(o.output, dir, name);
    if (name.empty() || name == "." || name == "..") return usage_error("-o needs a file name, not '" + o.output + "'");
    if (const int status = refuse_book(o); status >= 0) return status;
    // What runs killed before they could clean up left: this book's
    // temporaries (never another book's: the name says whose it is) and the
    // grid folders of DIR, unless a running kzprint holds them.
    platform::remove_stale_temporaries(dir, [&](const std::string& entry) {
        return platform::is_file_set_temporary(name.c_str(), entry.c_str()) &&
               platform::path_kind((dir + "/" + entry).c_str()) == platform::kPathFile;
    });
    if (!o.svg.empty()) {
        if (!platform::make_directories(o.svg.c_str())) {
            error_line("cannot create the directory '" + o.svg + "'");
            return 2;
        }
        platform::remove_stale_temporaries(
            o.svg, [](const std::string& entry) { return entry.rfind(kSvgTemporaryPrefix, 0) == 0; });
    }

    // The first site's language and title, unless the options give them.
    Lang site_lang = Lang::kJapanese;
    std::string site_title;
    const bool from_site = site_language(o.sources.front(), site_lang, site_title);
    if (!o.has_lang && from_site) o.lang = site_lang;
    if (!o.has_title) {
        o.title = from_site && !site_title.empty() ? site_title
                  : o.lang == Lang::kJapanese     ? "ナンバープレイス"
                                                  : "Number Place";
    }

    int status = 0;
    std::vector<BookPuzzle> puzzles;
    for (const std::string& source : o.sources) {
        const SkipReport report = [&source, &status](const std::string& message) {
            error_line(source + ": " + message);
            status = 1;
        };
        const SourceResult read = read_source(source, o.diagonal, report, puzzles);
        if (!read.failure.empty()) {
            error_line("cannot read '" + source + "': " + read.failure);
            return 2;
        }
        for (const std::string& message : read.skipped) report(message);
    }
    if (puzzles.empty()) {
        error_line("no puzzle to print");
        return 2;
    }

    if (const std::string family = text_font_family(); family != "IPAGothic") {
        error_line("the font IPAGothic is not installed (Debian package fonts-ipafont-gothic); the text is set in " +
                   (family.empty() ? std::string("no font") : "'" + family + "'") + ", which may lack Japanese characters");
    }

    BookOptions book;
    book.paper = *paper_named(o.paper);
    book.per_page = o.per_page != 0 ? o.per_page : default_per_page(book.paper);
    book.answers = o.answers;
    book.title = o.title;
    book.lang = o.lang;
    const int pages = book_page_count(static_cast<int>(puzzles.size()), book);
    const bool show_progress = pages >= kProgressPages && platform::error_is_terminal();
    const PageProgress progress = [show_progress](int page, int total) {
        if (!show_progress) return;
        const std::string text = "\rkzprint: page " + std::to_string(page) + " of " + std::to_string(total) +
                                 (page == total ? "\n" : "");
        platform::error_write(text.data(), text.size());
    };
    std::string error;
    if (create_in_set(
            dir, name, [&](const ByteSink& sink, std::string& e) { return draw_book(puzzles, book, sink, progress, e); },
            error) != 0) {
        platform::file_set_discard();
        error_line("cannot write '" + o.output + "'" + (error.empty() ? "" : ": " + error));
        return 2;
    }
    if (o.svg.empty()) {
        if (platform::file_set_commit() != 0) {
            error_line("cannot write '" + o.output + "'");
            return 2;
        }
        return status;
    }

    // The grids, and then both in place.  The stop signals wait meanwhile:
    // one that comes while the grids are drawn ends the run there, with
    // nothing put in place.
    platform::block_stop_signals();
    int sig = 0;
    bool done = false;
    {
        SvgGrids grids(o.svg);
        if (grids.draw(puzzles, sig, error) && grids.place(error)) {
            done = platform::file_set_commit() == 0;
            if (!done) {
                grids.take_back();
                error = "cannot write '" + o.output + "'";
            }
        }
    }
    platform::file_set_discard();
    if (sig != 0) platform::end_by_signal(sig);
    platform::unblock_stop_signals();
    if (!done) {
        error_line(error + "; the book and the SVG grids are left as they were");
        return 2;
    }
    return status;
}

}  // namespace kz::print
