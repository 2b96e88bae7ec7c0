// What kzsite needs from the operating system beyond dirs.h: today's date
// on the local calendar.
#pragma once

namespace kz::platform {

// Today's local date; false when the clock or the time zone cannot be read.
bool local_date(int& year, int& month, int& day);

}  // namespace kz::platform
