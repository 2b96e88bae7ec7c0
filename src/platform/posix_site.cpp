// The POSIX implementation of site_os.h.
#include "platform/site_os.h"

#include <ctime>

namespace kz::platform {

// Splits the clock's time into local calendar parts; the three results are written only once both
// the clock and the conversion have succeeded.
bool local_date(int& year, int& month, int& day) {
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) return false;
    std::tm parts{};
    if (localtime_r(&now, &parts) == nullptr) return false;
    year = parts.tm_year + 1900;
    month = parts.tm_mon + 1;
    day = parts.tm_mday;
    return true;
}

}  // namespace kz::platform
