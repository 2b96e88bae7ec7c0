// Calendar dates of a site: "YYYY-MM-DD" text and day arithmetic on the
// proleptic Gregorian calendar.
#pragma once

#include <string>

namespace kz::site {

// Days since 1970-01-01 (negative before it).
using DayNumber = long;

// 9999-12-31, the last date of the form YYYY-MM-DD.
inline constexpr DayNumber kLastDay = 2932896;

DayNumber day_number(int year, int month, int day);
void civil_date(DayNumber n, int& year, int& month, int& day);

// "YYYY-MM-DD" for a day, and back: false unless the text is exactly that
// form for a real date of the years 1900 to 9999.
std::string date_text(DayNumber n);
bool parse_date(const std::string& text, DayNumber& n);

// 0 for Sunday to 6 for Saturday.
int weekday(DayNumber n);
int days_in_month(int year, int month);

}  // namespace kz::site
