// kzprint's pieces: the page geometry of a book, the words for levels, and
// the readers of kzbatch's text grids and kzsite's manifest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/solution_path.h"
#include "output/puzzle_files.h"
#include "grade/grade.h"
#include "print/book.h"
#include "print/layout.h"
#include "print/sources.h"
#include "site/site_pages.h"
#include "support/fake_platform.h"
#include "support/fixtures.h"

namespace kz::print {
namespace {

// The tests dereference the result of paper_named without checking it, so a name added here must
// be one it knows.
constexpr const char* kPapers[] = {"a4", "a5", "b5", "letter"};
constexpr int kPerPage[] = {1, 2, 4, 6};

// Positions are sums of doubles, so an edge may pass the outer one by a rounding error of up to
// 1e-9. A rectangle that fills the outer one exactly counts as inside.
bool inside(const Rect& inner, const Rect& outer) {
    const double e = 1e-9;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.w <= outer.x + outer.w + e &&
           inner.y + inner.h <= outer.y + outer.h + e;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap. Unlike
// inside, there is no tolerance here.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The grid with the text line above it.
Rect block(const GridSlot& s) { return {s.grid.x, s.text_y, s.grid.w, s.grid.y + s.grid.h - s.text_y}; }

// Every paper and count per page is tried on page 2 and on page 3, because content_box shifts with
// the side of the spread and a layout that fits one side could leave the other.
TEST(PrintLayout, PuzzleGridsFitTheirPageApartAndLegible) {
    for (const char* name : kPapers) {
        const Paper paper = *paper_named(name);
        for (const int per_page : kPerPage) {
            for (const int page : {2, 3}) {
                SCOPED_TRACE(std::string(name) + " " + std::to_string(per_page) + " page " + std::to_string(page));
                const std::vector<GridSlot> slots = puzzle_slots(paper, per_page, page);
                ASSERT_EQ(slots.size(), static_cast<std::size_t>(per_page));
                for (std::size_t i = 0; i < slots.size(); ++i) {
                    EXPECT_EQ(slots[i].grid.w, slots[i].grid.h);
                    // The whole block is tested, so the text line above the grid must stay within
                    // the margins too.
                    EXPECT_TRUE(inside(block(slots[i]), content_box(paper, page)));
                    // y grows downwards: the bottom of the text may touch the top of the grid but
                    // not go below it.
                    EXPECT_LE(slots[i].text_y + slots[i].text_size, slots[i].grid.y);
                    // Cells of at least 5 mm, and 1 cm and more for a grid alone on a page.
                    EXPECT_GE(slots[i].grid.w / 9, (per_page == 1 ? 10 : 5) * kMillimetre);
                    // Comparing with the earlier slots only is enough, since overlap gives the
                    // same answer either way round. Each pair is met once.
                    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(block(slots[i]), block(slots[j])));
                }
            }
        }
    }
}

// Odd pages are right-hand ones and even pages left-hand ones. A box's left margin is its x, and
// its right margin is what remains of the paper width after x and w.
TEST(PrintLayout, TheInnerMarginIsTheWiderOneOnBothSidesOfASpread) {
    for (const char* name : kPapers) {
        const Paper paper = *paper_named(name);
        const Rect right_page = content_box(paper, 3);
        const Rect left_page = content_box(paper, 4);
        // The margins change sides but their sum stays the same, so a grid keeps its size on
        // either page.
        EXPECT_EQ(right_page.w, left_page.w);
        // A right-hand page is bound on its left, a left-hand page on its right.
        EXPECT_GT(right_page.x, paper.width - right_page.x - right_page.w);
        EXPECT_GT(paper.width - left_page.x - left_page.w, left_page.x);
        EXPECT_LT(left_page.x, right_page.x);
    }
}

// The flag passed to answer_slots tells the first answer page, which carries a heading, from the
// later ones. The page number stays 5, so differences between the two rounds come from the heading
// alone.
TEST(PrintLayout, AnswerGridsAreSmallSeveralToAPageAndApart) {
    for (const char* name : kPapers) {
        const Paper paper = *paper_named(name);
        for (const bool first : {true, false}) {
            SCOPED_TRACE(std::string(name) + (first ? " first" : " later"));
            const std::vector<GridSlot> slots = answer_slots(paper, 5, first);
            EXPECT_GE(slots.size(), 9u);
            const Rect box = content_box(paper, 5);
            for (std::size_t i = 0; i < slots.size(); ++i) {
                EXPECT_TRUE(inside(block(slots[i]), box));
                // Six to a page is the fullest puzzle page in kPerPage, so an answer grid has to
                // be smaller than the grids there.
                EXPECT_LT(slots[i].grid.w, puzzle_slots(paper, 6, 5)[0].grid.w);
                if (first) {
                    EXPECT_GE(slots[i].text_y, box.y + 16);  // below the heading
                }
                for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(block(slots[i]), block(slots[j])));
            }
        }
    }
}

TEST(PrintLayout, ABookPlanHasEveryPuzzleOnceThenEveryAnswerOnce) {
    struct Case {
        const char* paper;
        int per_page, puzzles;
        bool answers;
    };
    // The puzzle counts 93, 7 and 13 each leave one puzzle alone on the last puzzle page, which
    // tests the rounding up. The last two cases are a book of one puzzle and an empty one.
    for (const Case& c : {Case{"a4", 4, 93, true}, Case{"a5", 2, 7, true}, Case{"letter", 6, 13, false},
                          Case{"b5", 1, 1, true}, Case{"a4", 4, 0, true}}) {
        SCOPED_TRACE(std::string(c.paper) + " " + std::to_string(c.per_page) + " " + std::to_string(c.puzzles));
        const Paper paper = *paper_named(c.paper);
        const BookPlan plan = book_plan(paper, c.per_page, c.puzzles, c.answers);
        // Division rounded up: 93 puzzles at 4 a page give 96 / 4 = 24 pages, which are pages 2 to
        // 25 because page 1 holds no grid.
        const int puzzle_pages = (c.puzzles + c.per_page - 1) / c.per_page;
        std::vector<int> puzzle_seen(static_cast<std::size_t>(c.puzzles)), answer_seen(puzzle_seen);
        // The two counters hold the next index expected of each kind. A grid that is skipped,
        // repeated or out of order fails at once, and the final counts show that none is missing
        // at the end.
        int last_page = 1, next_puzzle = 0, next_answer = 0;
        for (const PlacedGrid& g : plan.grids) {
            // Pages may repeat but not go back, so after the loop last_page is the highest page
            // with a grid on it.
            EXPECT_GE(g.page, last_page);
            last_page = g.page;
            if (!g.answer) {
                EXPECT_EQ(g.puzzle, next_puzzle++);
                // With 4 to a page, puzzle 92 belongs on page 2 + 92 / 4 = 25.
                EXPECT_EQ(g.page, 2 + g.puzzle / c.per_page);
            } else {
                EXPECT_EQ(g.puzzle, next_answer++);
                // Answers start after the last puzzle page, so no page mixes the two kinds.
                EXPECT_GT(g.page, 1 + puzzle_pages);
                EXPECT_GE(g.page, plan.first_answer_page);
            }
        }
        EXPECT_EQ(next_puzzle, c.puzzles);
        EXPECT_EQ(next_answer, c.answers ? c.puzzles : 0);
        // A book without puzzles still has its first page. Otherwise the plan ends at the last
        // page that holds a grid, with no blank page after it.
        EXPECT_EQ(plan.pages, c.puzzles == 0 ? 1 : last_page);
        if (c.answers && c.puzzles > 0) {
            // No answer page is left half empty while a later one is used.
            const int first_page_answers = static_cast<int>(answer_slots(paper, plan.first_answer_page, true).size());
            const int per_later = static_cast<int>(answer_slots(paper, plan.first_answer_page + 1, false).size());
            const int rest = c.puzzles - first_page_answers;
            // The pages after the first answer page, rounded up. If 20 answers were left at 9 to a
            // page, that would be 28 / 9 = 3 pages; when the first page takes all the answers, it
            // is 0.
            EXPECT_EQ(plan.pages - plan.first_answer_page, rest > 0 ? (rest + per_later - 1) / per_later : 0);
        }
    }
}

// The ratio is tested at several grid sides, so the box lines must stay distinct from the cell
// lines as a grid shrinks. The frame may equal the box lines but not be thinner.
TEST(PrintLayout, BoxLinesAboutTwoAndAHalfTimesTheCellLines) {
    for (const double side : {100.0, 231.0, 490.0}) {
        const GridPens pens = grid_pens(side);
        EXPECT_GT(pens.cell, 0.2);
        EXPECT_NEAR(pens.box / pens.cell, 2.5, 0.01);
        EXPECT_GE(pens.frame, pens.box);
    }
}

// The grade is one less than the second digit, so /14 gives 3, and the further digits of /1522
// leave it at 4. A first digit of 2 or 3 makes the puzzle diagonal.
TEST(PrintLevels, SwitchesAndGradesNameTheLevelInEitherLanguage) {
    struct Case {
        const char* sw;
        bool ok;
        int grade;
        bool diagonal;
        const char* japanese;
        const char* english;
    };
    for (const Case& c : {Case{"/11", true, 0, false, "普通", "easy"},
                          Case{"/1522", true, 4, false, "難問３_２", "hard 3_2"},
                          Case{"/14", true, 3, false, "難問３_１", "hard 3_1"},
                          Case{"/23", true, 2, true, "斜め・難問２", "diagonal, hard 2"},
                          Case{"/36", true, 5, true, "斜め・難問４", "diagonal, hard 4"},
                          Case{"/21", true, 0, true, "斜め・普通", "diagonal, easy"},
                          Case{"/17", false, 0, false, "", ""}, Case{"/4", false, 0, false, "", ""},
                          Case{"11", false, 0, false, "", ""}, Case{"/1", false, 0, false, "", ""}}) {
        SCOPED_TRACE(c.sw);
        // No case expects -1, so a grade that switch_level accepts but leaves unset fails the
        // comparison.
        int grade = -1;
        bool diagonal = false;
        ASSERT_EQ(switch_level(c.sw, grade, diagonal), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(grade, c.grade);
        EXPECT_EQ(diagonal, c.diagonal);
        EXPECT_EQ(level_name(grade, diagonal, Lang::kJapanese), c.japanese);
        EXPECT_EQ(level_name(grade, diagonal, Lang::kEnglish), c.english);
        // A book names a switch's puzzle as the site's pages do.
        EXPECT_EQ(level_name(grade, diagonal, Lang::kJapanese), site::level_name(c.sw, "ja"));
        EXPECT_EQ(level_name(grade, diagonal, Lang::kEnglish), site::level_name(c.sw, "en"));
    }
}

// Nine rows of nine digits, row by row: cell k is in row k / 9 and column k % 9.
const std::string kSolved = "123456789456789123789123456234567891567891234891234567345678912678912345912345678";

TEST(PrintSolutions, ASolutionFitsWhenItIsAGridThatKeepsTheClues) {
    // Builds a puzzle from two strings of 81 digits, where '0' in the clues becomes 0, an empty
    // cell.
    auto puzzle = [](const std::string& clues, const std::string& solution, bool diagonal) {
        BookPuzzle p;
        for (int k = 0; k < 81; ++k) {
            p.clues[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(clues[static_cast<std::size_t>(k)] - '0');
            p.solution[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(solution[static_cast<std::size_t>(k)] - '0');
        }
        p.diagonal = diagonal;
        return p;
    };
    std::string clues(81, '0');
    clues[0] = '1';
    clues[80] = '8';
    std::string wrong_clue = clues;
    wrong_clue[40] = '3';  // the solution has 8 there
    std::string swapped = kSolved;
    // Column 0 now has 2 twice, in rows 0 and 3.
    std::swap(swapped[0], swapped[1]);  // rows stay whole, columns and boxes not
    std::string shifted_rows = kSolved.substr(9) + kSolved.substr(0, 9);  // still a grid
    std::string zero = kSolved;
    zero[10] = '0';
    EXPECT_TRUE(solution_fits(puzzle(clues, kSolved, false)));
    EXPECT_FALSE(solution_fits(puzzle(wrong_clue, kSolved, false)));
    // With no clues given, only the broken solution itself can be the reason for rejection.
    EXPECT_FALSE(solution_fits(puzzle(std::string(81, '0'), swapped, false)));
    EXPECT_FALSE(solution_fits(puzzle(std::string(81, '0'), zero, false)));
    // Moving the first row to the end leaves rows and columns whole, but the top left box becomes
    // 456, 789, 234 with 4 twice.
    EXPECT_FALSE(solution_fits(puzzle(std::string(81, '0'), shifted_rows, false)));  // boxes break
    // The pattern grid repeats digits on its diagonals.
    EXPECT_FALSE(solution_fits(puzzle(clues, kSolved, true)));
}

// The clues go through the real writer into the fake platform's files and back through the parser,
// so the two must agree on the format.
TEST(PrintSources, TheTextGridGivesBackTheCluesKzgenWrote) {
    test::reset_state();
    fake::reset();
    const std::string clues = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
    test::load_grid(clues.c_str());
    solver.puzzle_type = PuzzleType::kOrdinaryEasy;
    // Nothing below makes sense without the file: looking up a missing name in the map would just
    // give empty bytes.
    ASSERT_EQ(write_puzzle_files(publish(solver), "p"), FileResult::kWritten);
    const std::string bytes = fake::platform().files["p/kz.txt"];
    Digits read{};
    ASSERT_TRUE(parse_text_grid(bytes, read));
    std::string back;
    for (const std::uint8_t d : read) back += static_cast<char>('0' + d);
    EXPECT_EQ(back, clues);

    std::string half_width = bytes;
    // The length stays the same, so the rejection must come from the content.
    half_width[40 + 2] = '5';  // a single byte where a full-width digit belongs
    EXPECT_FALSE(parse_text_grid(half_width, read));
    EXPECT_FALSE(parse_text_grid(bytes.substr(0, bytes.size() - 2), read));
    EXPECT_FALSE(parse_text_grid("", read));
}

// A site read by kzsite's reader becomes the book's puzzles in its date
// order, each with its date, switch and second, its grade and its kind.
TEST(PrintSources, TheSiteManifestGivesItsPuzzlesInDateOrder) {
    // A grid of another puzzle: the digits of kSolved renamed.
    const auto renamed = [](int shift) {
        // Each digit moves up by shift and wraps after 9: with shift 1, '9' gives (8 + 1) % 9 = 0,
        // thus '1'. Renaming digits consistently keeps the grid valid, and shifts 0 to 5 give six
        // different solutions.
        std::string s = kSolved;
        for (char& c : s) c = static_cast<char>('1' + (c - '1' + shift) % 9);
        return s;
    };
    site::Manifest m;
    m.title = "T";
    m.lang = "en";
    m.levels = {"/11", "/13", "/16"};
    std::string clues(81, '0');
    for (int d = 0; d < 2; ++d) {
        site::ManifestDate date{site::day_number(2027, 1, 1 + d), {}};
        for (int k = 0; k < 3; ++k) {
            const std::string solution = renamed(d * 3 + k);
            // The one clue is overwritten for each puzzle so that it agrees with that puzzle's
            // solution. For shift 5 the '4' in this cell becomes '9'.
            clues[3] = solution[3];
            date.puzzles.push_back({m.levels[static_cast<std::size_t>(k)], 7 + d, clues, solution,
                                    k == 0 ? "singles" : k == 1 ? "3" : "guess"});
        }
        m.dates.push_back(date);
    }
    // Through the text, as kzprint reads it.
    site::Manifest read;
    std::string error;
    ASSERT_TRUE(site::parse_manifest(site::manifest_text(m), read, error)) << error;
    std::vector<BookPuzzle> puzzles;
    add_site_puzzles(read, puzzles);
    // The checks below index up to puzzle 5, so the test stops here if the count is wrong.
    ASSERT_EQ(puzzles.size(), 6u);
    EXPECT_EQ(origin_text(puzzles[0]), "2027-01-01  /11 00:00:07");
    EXPECT_EQ(origin_text(puzzles[5]), "2027-01-02  /16 00:00:08");
    // Each named by its switch, as the site's pages name it: the /13 puzzle
    // graded 3 is a level-2 puzzle there.
    const int grades[] = {kGradeSingles, 2, kGradeGuess};
    // Puzzle n was built with d * 3 + k equal to n, so renamed(n) gives its solution again and n %
    // 3 its place within the date.
    for (std::size_t n = 0; n < puzzles.size(); ++n) {
        SCOPED_TRACE(n);
        const std::string solution = renamed(static_cast<int>(n));
        EXPECT_EQ(puzzles[n].grade, grades[n % 3]);
        EXPECT_FALSE(puzzles[n].diagonal);
        EXPECT_EQ(puzzles[n].clues[3], solution[3] - '0');
        // The cell beside the clue was left '0' and must come back as empty.
        EXPECT_EQ(puzzles[n].clues[4], 0);
        EXPECT_EQ(puzzles[n].solution[80], solution[80] - '0');
    }
}

}  // namespace
}  // namespace kz::print
