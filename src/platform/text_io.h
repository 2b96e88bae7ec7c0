// Line input and buffered output for the tools that read puzzle files.
//
// Part of the operating-system layer, beside platform.h: kzgen itself never
// reads files, so these live apart and only the tools link them.
#pragma once

#include <cstddef>

namespace kz::platform {

// Opens `path` for reading lines, or standard input when it is null.
// Returns 0, or 1 with the reason (e.g. "No such file or directory") in
// `reason` when it cannot be read; a directory cannot, nor a standard input
// that was closed when the process started.
int text_input_open(const char* path, char* reason, std::size_t reason_capacity);

// Reads the next line.  Stores up to `capacity` bytes of it, without the line
// feed, and returns its whole length; the last line needs no line feed.
// Returns -1 at the end of the input and -2 on a read error, with the reason.
long text_input_line(char* line, std::size_t capacity, char* reason, std::size_t reason_capacity);

void text_input_close();

// Standard output through a buffer.  Both return 0 when the bytes are
// written (or buffered), 1 when the output cannot be written (the reason is
// then in `reason`; a standard output closed when the process started cannot
// be), 2 when its reader has gone (a closed pipe).
int text_output_write(const char* bytes, std::size_t length, char* reason, std::size_t reason_capacity);
int text_output_flush(char* reason, std::size_t reason_capacity);

// Writes one message to standard error at once, after flushing the buffered
// standard output so that the two keep their order on a shared terminal.
void error_write_in_order(const char* bytes, std::size_t length);

}  // namespace kz::platform
