// Writing a text file of the program: UTF-8 lines in, CP932 bytes with CR LF
// line ends out.  The file belongs to the output set of its directory and
// replaces an earlier one only when the whole set is put in place
// (write_puzzle_files).
#pragma once

namespace kz {

struct TextFile {
    int handle;
    bool failed;
};

// Starts `name` in directory `dir`; false when it cannot be written there.
bool open_text_file(TextFile& file, const char* dir, const char* name);
// Writes one line (without its line end) followed by CR LF.
void write_line(TextFile& file, const char* utf8);
// Ends the writing; false when any write failed.
bool close_text_file(TextFile& file);

}  // namespace kz
