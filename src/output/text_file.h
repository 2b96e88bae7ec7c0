// Writing a text file of the program: UTF-8 lines in, CP932 bytes with CR LF
// line ends out.  The file belongs to the output set of its directory and
// replaces an earlier one only when the whole set is put in place
// (write_puzzle_files).
#pragma once

namespace kz {

// How the writing of a file, or of the set, ended.
enum class FileResult {
    kWritten,
    kNotWritten,     // the directory or the disk refused it
    kNoConverter,    // the C library cannot convert the texts to CP932
    kUnconvertible,  // a text CP932 cannot hold: a fault of the program
};

struct TextFile {
    int handle;
    FileResult result;  // kWritten until a line fails
};

// Starts `name` in directory `dir`; false when it cannot be written there.
bool open_text_file(TextFile& file, const char* dir, const char* name);
// Writes one line (without its line end) followed by CR LF; after a line
// fails, nothing more is written.
void write_line(TextFile& file, const char* utf8);
// Ends the writing: kWritten, or how the first line that failed failed.
FileResult close_text_file(TextFile& file);

}  // namespace kz
