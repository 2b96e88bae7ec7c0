// The title of a site or a book: one check for every place a title comes
// from (kzsite's and kzprint's --title, the title in a site's manifest).
//
// A title goes into HTML and XML pages, JSON files and the text and
// information of a PDF, so it is held to what all of them take: UTF-8
// that encodes characters (no overlong forms, no surrogates, nothing past
// U+10FFFF), on one line, with no character that XML 1.0 forbids or
// discourages as text.  That leaves out the C0 controls (the tab, the line
// ends and NUL among them), DEL and the C1 controls U+007F-U+009F, and the
// noncharacters (U+FDD0-U+FDEF, and the last two code points of every
// plane, U+FFFE and U+FFFF among them).
#pragma once

#include <string>

namespace kz {

// What makes `title` no title ("is empty", "holds the control character
// U+000A", ...), or "" when it is one.
std::string title_fault(const std::string& title);

// The title as a message quotes it: in double quotes, printable characters
// as they are, the quote and the backslash escaped, line ends and tabs as
// \n, \r and \t, any other character that title_fault refuses as \u{XXXX}
// and a byte that is not UTF-8 as \xHH.
std::string shown_title(const std::string& title);

// One line for the user: "<what> "<title shown>" <fault>", or "" when the
// title is good.  `what` names where it came from ("--title").
std::string title_error(const std::string& what, const std::string& title);

}  // namespace kz
