// The one title check of kzsite and kzprint: what it takes, what it refuses
// and how a message shows the title.
#include <gtest/gtest.h>

#include <string>

#include "core/title_text.h"

namespace kz {
namespace {

// Runs each title through title_fault, shown_title and title_error and compares exact text, so the
// wording of a fault and the escaping of a title are both fixed here; changing either means
// changing the table.
TEST(TitleText, TakesTextAndRefusesWhatPagesFeedsAndBooksCannotHold) {
    struct Case {
        // A std::string because a title may contain U+0000: the row built with length 3 keeps all
        // of "a\0b", where a plain C string would end after "a".
        std::string title;
        const char* fault;  // "" for a title
        const char* shown;
    };
    // Rows sit at the edges of the rules: U+10FFFD passes, and F4 90 80 80 would encode U+110000,
    // one past the last code point. With two bad characters the fault names the first, U+0085,
    // while the shown form escapes both.
    const Case cases[] = {
        {"今日の数字のお遊び", "", "\"今日の数字のお遊び\""},
        {"Puzzle & Co <daily> \"quoted\" \\", "", "\"Puzzle & Co <daily> \\\"quoted\\\" \\\\\""},
        {"é ~ \u00A0 \uFFFD \U0010FFFD", "", "\"é ~ \u00A0 \uFFFD \U0010FFFD\""},  // the last before U+10FFFE
        {"", "is empty", "\"\""},
        {std::string("a\0b", 3), "holds the control character U+0000", "\"a\\u{0000}b\""},
        {"one\ntwo", "holds the control character U+000A", "\"one\\ntwo\""},
        {"one\r\ntwo", "holds the control character U+000D", "\"one\\r\\ntwo\""},
        {"a\tb", "holds the control character U+0009", "\"a\\tb\""},
        {"bell\a", "holds the control character U+0007", "\"bell\\u{0007}\""},
        {"esc\x1b[31m", "holds the control character U+001B", "\"esc\\u{001B}[31m\""},
        {"del\x7f", "holds the control character U+007F", "\"del\\u{007F}\""},
        {"c1 \u0085 \u009F", "holds the control character U+0085", "\"c1 \\u{0085} \\u{009F}\""},
        {"x\uFFFE", "holds the noncharacter U+FFFE", "\"x\\u{FFFE}\""},
        {"x\uFFFF", "holds the noncharacter U+FFFF", "\"x\\u{FFFF}\""},
        {"x\uFDD0", "holds the noncharacter U+FDD0", "\"x\\u{FDD0}\""},
        {"x\U0001FFFF", "holds the noncharacter U+1FFFF", "\"x\\u{1FFFF}\""},
        {"bad \xff byte", "is not UTF-8 text", "\"bad \\xFF byte\""},
        {"cut \xe6\x95", "is not UTF-8 text", "\"cut \\xE6\\x95\""},
        {"overlong \xc0\xaf", "is not UTF-8 text", "\"overlong \\xC0\\xAF\""},
        {"overlong \xe0\x80\xaf", "is not UTF-8 text", "\"overlong \\xE0\\x80\\xAF\""},
        {"surrogate \xed\xa0\x80", "is not UTF-8 text", "\"surrogate \\xED\\xA0\\x80\""},
        {"past \xf4\x90\x80\x80", "is not UTF-8 text", "\"past \\xF4\\x90\\x80\\x80\""},
        {"stray \x80", "is not UTF-8 text", "\"stray \\x80\""},
    };
    for (const Case& c : cases) {
        // Traces the escaped form, since the raw title may hold control characters or broken
        // UTF-8.
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(title_fault(c.title), c.fault);
        EXPECT_EQ(shown_title(c.title), c.shown);
        // The full message is option, shown title, then fault, as in --title "" is empty; an
        // accepted title must give an empty message.
        EXPECT_EQ(title_error("--title", c.title), *c.fault ? std::string("--title ") + c.shown + " " + c.fault : "");
    }
}

}  // namespace
}  // namespace kz
