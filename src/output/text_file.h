// Writing a text file of the program: UTF-8 lines in, CP932 bytes with CR LF
// line ends out.  The file replaces an earlier one only once it is complete.
#pragma once

namespace kz {

struct TextFile {
    int handle;
    bool failed;
};

// The directory the files of this thread are opened in: nullptr (the
// default) for the current directory.
void set_output_directory(const char* dir);

// Opens `name` for writing; false when it cannot be created.
bool open_text_file(TextFile& file, const char* name);
// Writes one line (without its line end) followed by CR LF.
void write_line(TextFile& file, const char* utf8);
// Puts the file in place; false when any write failed, in which case the
// earlier file, if any, is left as it was.
bool close_text_file(TextFile& file);

}  // namespace kz
