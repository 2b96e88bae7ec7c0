// The book's pages drawn with cairo; every text laid out by pango in the
// Japanese gothic face that fontconfig finds, which cairo embeds as a subset.
#include "print/render.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

namespace kz::print {

namespace {

constexpr const char* kFontFamily = "IPAGothic";  // fonts-ipafont-gothic
constexpr double kDigitShare = 0.62;  // digit size per cell side
constexpr double kDiagonalShade = 0.85;

// A PangoLayout is a reference-counted GObject, so the pointer gives up its reference instead of
// freeing memory.
struct LayoutFree {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutFree>;

// A font description is not a GObject and has its own free function, hence a second deleter.
struct FontFree {
    void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};

LayoutPtr make_layout(cairo_t* cr, const std::string& text, double size) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    std::unique_ptr<PangoFontDescription, FontFree> font(pango_font_description_new());
    pango_font_description_set_family(font.get(), kFontFamily);
    // An absolute size is in device units and skips Pango's conversion from points by screen
    // resolution, so 9 here means 9 units of the page, the same units as the geometry. Pango
    // counts in units of 1/PANGO_SCALE.
    pango_font_description_set_absolute_size(font.get(), size * PANGO_SCALE);
    // The layout keeps its own copy of the description, so `font` may be freed on return.
    pango_layout_set_font_description(layout.get(), font.get());
    // The length is in bytes, not characters, which matters for Japanese text in UTF-8.
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    return layout;
}

// The width of a laid-out text, in points.
double text_width(PangoLayout* layout) {
    // The logical rectangle covers the full advance of the text, including the space beside the
    // glyphs, unlike the ink rectangle that DigitCache uses.
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

// Draws text with the top of its line at y.
void show_text(cairo_t* cr, PangoLayout* layout, double x, double y) {
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
}

void show_text(cairo_t* cr, const std::string& text, double size, double x, double y) {
    // The temporary layout lives until the end of this statement, so the raw pointer stays valid
    // during the call.
    show_text(cr, make_layout(cr, text, size).get(), x, y);
}

void show_centred(cairo_t* cr, const std::string& text, double size, double centre_x, double y) {
    const LayoutPtr layout = make_layout(cr, text, size);
    show_text(cr, layout.get(), centre_x - text_width(layout.get()) / 2, y);
}

// Digit layouts by size, laid out once: a book draws tens of thousands of
// digits in a few sizes.  Each is centred on its ink.
class DigitCache {
public:
    explicit DigitCache(cairo_t* cr) : cr_(cr) {}

    void show(int digit, double size, double centre_x, double centre_y) {
        Digit& d = digit_for(digit, size);
        // Moves the layout's top left corner so that the middle of the visible digit, not of its
        // line box, falls on the given point.
        cairo_move_to(cr_, centre_x - d.ink_centre_x, centre_y - d.ink_centre_y);
        pango_cairo_show_layout(cr_, d.layout.get());
    }

private:
    // The ink centre is measured from the layout's top left corner, in points.
    struct Digit {
        LayoutPtr layout;
        double ink_centre_x = 0, ink_centre_y = 0;
    };

    Digit& digit_for(int digit, double size) {
        // Sizes are keyed in hundredths of a point, so tiny rounding differences share one entry.
        // An 81.5 mm grid has digits of about 15.915 points and the key 1591.
        auto& set = sizes_[std::lround(size * 100)];
        // The digit is used directly as an index and must lie in 0 to 9. An empty layout marks an
        // entry not yet made, and map entries do not move, so the returned reference stays good
        // when other sizes are added.
        Digit& d = set[digit];
        if (!d.layout) {
            d.layout = make_layout(cr_, std::string(1, static_cast<char>('0' + digit)), size);
            PangoRectangle ink;
            pango_layout_get_extents(d.layout.get(), &ink, nullptr);
            d.ink_centre_x = (ink.x + ink.width / 2.0) / PANGO_SCALE;
            // Dividing by 2.0 keeps the half unit that integer division would drop.
            d.ink_centre_y = (ink.y + ink.height / 2.0) / PANGO_SCALE;
        }
        return d;
    }

    // Borrowed: finish_surface destroys it. The layouts are made for this context, so each surface
    // gets its own cache.
    cairo_t* cr_;
    std::map<long, std::array<Digit, 10>> sizes_;
};

// Paints from back to front: shading, thin lines, box lines, frame, digits. With another order the
// shading would cover lines or digits.
void draw_grid(cairo_t* cr, DigitCache& digits, const Rect& g, const Digits& cells, bool diagonal) {
    const double cell = g.w / 9;
    const GridPens pens = grid_pens(g.w);
    if (diagonal) {
        // The cells of the long diagonals, lightly shaded.
        cairo_set_source_rgb(cr, kDiagonalShade, kDiagonalShade, kDiagonalShade);
        for (int i = 0; i < 9; ++i) {
            cairo_rectangle(cr, g.x + i * cell, g.y + i * cell, cell, cell);
            // The centre cell, i = 4, lies on both diagonals and is added once, which makes 17
            // cells in all.
            if (i != 4) cairo_rectangle(cr, g.x + (8 - i) * cell, g.y + i * cell, cell, cell);
        }
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Two passes, because a stroke draws its whole path in one width. The thin lines go first so
    // that the thick ones at 3 and 6 cover them where they cross.
    for (const bool box_lines : {false, true}) {
        for (int i = 1; i < 9; ++i) {
            if ((i % 3 == 0) != box_lines) continue;
            cairo_move_to(cr, g.x + i * cell, g.y);
            cairo_line_to(cr, g.x + i * cell, g.y + g.h);
            cairo_move_to(cr, g.x, g.y + i * cell);
            cairo_line_to(cr, g.x + g.w, g.y + i * cell);
        }
        cairo_set_line_width(cr, box_lines ? pens.box : pens.cell);
        cairo_stroke(cr);
    }
    // Mitred joins give the frame square corners. The stroke is centred on the grid's edge, so
    // half its width falls outside the square.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_width(cr, pens.frame);
    cairo_rectangle(cr, g.x, g.y, g.w, g.h);
    cairo_stroke(cr);

    const double size = cell * kDigitShare;
    for (int k = 0; k < 81; ++k) {
        if (cells[k] == 0) continue;
        // The cells run row by row: k % 9 is the column and k / 9 the row, and the added half aims
        // at the cell's middle. For k = 40 that is 4.5 cells across and down, the centre of the
        // grid.
        digits.show(cells[k], size, g.x + (k % 9 + 0.5) * cell, g.y + (k / 9 + 0.5) * cell);
    }
}

std::string count_text(int n, Lang lang) {
    return lang == Lang::kJapanese ? std::to_string(n) + "問" : std::to_string(n) + (n == 1 ? " puzzle" : " puzzles");
}

void draw_title_page(cairo_t* cr, const std::vector<BookPuzzle>& puzzles, const BookOptions& options) {
    const Paper& paper = options.paper;
    // The centre of the area inside the margins, not of the sheet: on a4 it is 108.5 mm from the
    // left edge, as page 1 has its wider margin there.
    const double centre = content_box(paper, 1).x + content_box(paper, 1).w / 2;
    double y = paper.height * 0.28;
    show_centred(cr, options.title, 28, centre, y);
    y += 28 * 2.2;
    show_centred(cr, count_text(static_cast<int>(puzzles.size()), options.lang), 14, centre, y);
    y += 14 * 2.5;

    // The levels in the book, easiest first, with their counts.
    std::map<int, std::pair<std::string, int>> levels;
    for (const BookPuzzle& p : puzzles) {
        // The map sorts by rank, which gives the order on the page. Puzzles of equal rank share
        // one line, named after the first of them.
        auto& entry = levels[level_rank(p.grade, p.diagonal)];
        if (entry.first.empty()) entry.first = level_name(p.grade, p.diagonal, options.lang);
        ++entry.second;
    }
    for (const auto& [rank, entry] : levels) {
        const std::string separator = options.lang == Lang::kJapanese ? "　" : ": ";
        show_centred(cr, entry.first + separator + count_text(entry.second, options.lang), 12, centre, y);
        y += 12 * 1.8;
    }

    // The dates the book covers, when its puzzles have dates.
    std::string first, last;
    for (const BookPuzzle& p : puzzles) {
        if (p.date.empty()) continue;
        // Dates are compared as text, which matches their order in time only when they are written
        // year first with a fixed number of digits.
        if (first.empty() || p.date < first) first = p.date;
        if (last.empty() || p.date > last) last = p.date;
    }
    // A single date is shown alone instead of as a range, and without any date the line is left
    // out.
    if (!first.empty()) show_centred(cr, first == last ? first : first + " – " + last, 12, centre, y + 12);
}

std::string puzzle_heading(int number, const BookPuzzle& p, Lang lang) {
    const std::string gap = lang == Lang::kJapanese ? "　" : "   ";
    const std::string origin = origin_text(p);
    // The gap before the origin is added only when there is one, so the heading has no trailing
    // space.
    return (lang == Lang::kJapanese ? "No." : "No. ") + std::to_string(number) + gap +
           level_name(p.grade, p.diagonal, lang) + (origin.empty() ? "" : gap + origin);
}

void draw_page_number(cairo_t* cr, const Paper& paper, int page) {
    const LayoutPtr layout = make_layout(cr, std::to_string(page), 9);
    // show_text places the top of a line, so the distance from there down to the baseline is
    // subtracted to put the baseline itself at the wanted height.
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE;
    const Rect box = content_box(paper, page);
    show_text(cr, layout.get(), box.x + box.w / 2 - text_width(layout.get()) / 2,
              page_number_baseline(paper) - baseline);
}

// Matches cairo's C callback: `closure` is the address of the caller's ByteSink, which must live
// until the surface is finished. A refusal becomes a write error that cairo keeps as the surface's
// status.
cairo_status_t write_to_sink(void* closure, const unsigned char* data, unsigned int length) {
    const ByteSink& sink = *static_cast<const ByteSink*>(closure);
    return sink(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Ends the surface and says whether everything reached the sink.
bool finish_surface(cairo_surface_t* surface, cairo_t* cr, std::string& error) {
    // The order matters. The context's status must be read before it is destroyed, and finishing
    // can still write bytes, so the surface is asked only afterwards and before its own release.
    // An error in the context takes precedence.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
    return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string text_font_family() {
    // The default font map belongs to Pango and is not released here; the context made from it is.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    std::unique_ptr<PangoFontDescription, FontFree> wanted(pango_font_description_new());
    pango_font_description_set_family(wanted.get(), kFontFamily);
    pango_font_description_set_absolute_size(wanted.get(), 10 * PANGO_SCALE);
    std::string family;
    // Loads the font and asks the result for its family, because the description only holds what
    // was wished for. If nothing loads, the family stays empty, which run_kzprint reports as "no
    // font".
    if (PangoFont* font = pango_font_map_load_font(map, context, wanted.get())) {
        std::unique_ptr<PangoFontDescription, FontFree> found(pango_font_describe(font));
        if (const char* name = pango_font_description_get_family(found.get())) family = name;
        g_object_unref(font);
    }
    g_object_unref(context);
    return family;
}

int book_page_count(int puzzles, const BookOptions& options) {
    // Uses the same plan as draw_book, so the count agrees with the pages drawn.
    return book_plan(options.paper, options.per_page, puzzles, options.answers).pages;
}

bool draw_book(const std::vector<BookPuzzle>& puzzles, const BookOptions& options, const ByteSink& sink,
               const PageProgress& progress, std::string& error) {
    const Paper& paper = options.paper;
    const BookPlan plan = book_plan(paper, options.per_page, static_cast<int>(puzzles.size()), options.answers);
    // The const_cast only fits the sink into cairo's void pointer; write_to_sink turns it back
    // into a const reference.
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(write_to_sink, const_cast<ByteSink*>(&sink), paper.width, paper.height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, options.title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "kzprint");
    cairo_t* cr = cairo_create(surface);
    DigitCache digits(cr);
    const bool japanese = options.lang == Lang::kJapanese;

    // One iterator runs through the whole book. It relies on the plan listing grids in page order:
    // a grid out of order would stop it and leave the rest undrawn.
    auto grid = plan.grids.begin();
    // Ends early once the context reports an error, and finish_surface then turns that into the
    // message.
    for (int page = 1; page <= plan.pages && cairo_status(cr) == CAIRO_STATUS_SUCCESS; ++page) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        if (page == 1) draw_title_page(cr, puzzles, options);
        // Without answers first_answer_page is 0, which no page number equals, so no heading is
        // drawn.
        if (page == plan.first_answer_page) {
            const Rect box = content_box(paper, page);
            show_text(cr, japanese ? "解答" : "Answers", 16, box.x, box.y);
        }
        for (; grid != plan.grids.end() && grid->page == page; ++grid) {
            const BookPuzzle& p = puzzles[static_cast<std::size_t>(grid->puzzle)];
            const GridSlot& s = grid->slot;
            // A solution carries only its number, the same one as its puzzle, to be looked up by
            // it.
            const std::string heading = grid->answer ? std::to_string(grid->puzzle + 1)
                                                     : puzzle_heading(grid->puzzle + 1, p, options.lang);
            cairo_set_source_rgb(cr, 0, 0, 0);
            show_text(cr, heading, s.text_size, s.text_x, s.text_y);
            draw_grid(cr, digits, s.grid, grid->answer ? p.solution : p.clues, p.diagonal);
        }
        if (page > 1) draw_page_number(cr, paper, page);
        cairo_show_page(cr);
        // The callback may be an empty function, which would throw if called.
        if (progress) progress(page, plan.pages);
    }
    return finish_surface(surface, cr, error);
}

bool draw_grid_svg(const Digits& digits, bool diagonal, const ByteSink& sink, std::string& error) {
    // The margin is counted on both sides, so the image is 94 mm wide for a 90 mm grid. That
    // leaves room for the outer half of the frame's line, which the image edge would otherwise cut
    // off.
    const double side = kSvgGrid + 2 * kSvgMargin;
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(write_to_sink, const_cast<ByteSink*>(&sink), side, side);
    cairo_t* cr = cairo_create(surface);
    DigitCache cache(cr);
    draw_grid(cr, cache, {kSvgMargin, kSvgMargin, kSvgGrid, kSvgGrid}, digits, diagonal);
    return finish_surface(surface, cr, error);
}

}  // namespace kz::print
