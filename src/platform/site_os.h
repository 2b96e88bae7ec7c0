// What kzsite needs from the operating system beyond dirs.h: today's date
// on the local calendar, and a second name for an existing file.
#pragma once

namespace kz::platform {

// Today's local date; false when the clock or the time zone cannot be read.
bool local_date(int& year, int& month, int& day);

// Makes `to` a hard link of the regular file `from`; false where the file
// system cannot (another device, no links), and the caller copies instead.
bool hard_link(const char* from, const char* to);

}  // namespace kz::platform
