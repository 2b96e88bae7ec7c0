/*
 * Converts calendar dates to a running day count and back, so that dates can be compared and
 * stepped as plain integers. The two conversions are inverses sharing one shifted calendar that
 * starts on 0000-03-01; the text functions are built on them, and parse_date checks the ranges
 * that day_number takes for granted.
 */
#include "site/dates.h"

#include <cstdio>

namespace kz::site {

// The era-based conversion: 400-year eras of 146097 days, years counted from
// March so that the leap day ends the year.
DayNumber day_number(int year, int month, int day) {
    const long y = month <= 2 ? year - 1 : year;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // Days before the month, counted from March: March gives 0 and April (153 + 2) / 5 = 31.
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civil_date(DayNumber n, int& year, int& month, int& day) {
    n += 719468;
    // The subtraction makes the division round down for negative values: -1 falls in era -1, not
    // 0.
    const long era = (n >= 0 ? n : n - 146096) / 146097;
    const long doe = n - era * 146097;
    // Leap days are taken out before dividing by 365, so the last day of a leap year stays in its
    // year.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

std::string date_text(DayNumber n) {
    int y = 0, m = 0, d = 0;
    civil_date(n, y, m, d);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

// The month must be 1 to 12, as it indexes the table; parse_date tests it before calling. By the
// century rule 1900 has 28 days in February and 2000 has 29.
int days_in_month(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool parse_date(const std::string& text, DayNumber& n) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k) {
        for (int i = starts[k]; i < starts[k] + lengths[k]; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            parts[k] = parts[k] * 10 + (text[i] - '0');
        }
    }
    if (parts[0] < 1900 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > days_in_month(parts[0], parts[1])) {
        return false;
    }
    n = day_number(parts[0], parts[1], parts[2]);
    return true;
}

int weekday(DayNumber n) {
    // 1970-01-01 was a Thursday.
    const long w = (n + 4) % 7;
    // The remainder is negative for days before 1969-12-28: -5 gives -1, which becomes 6,
    // Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

}  // namespace kz::site
