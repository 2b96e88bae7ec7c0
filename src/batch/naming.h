// Seconds of the day and the names of a batch's folders and files.
#pragma once

#include <string>

namespace kz::batch {

inline constexpr int kSecondsPerDay = 86400;

// The i-th second of a batch starting at `from`; past 23:59:59 the seconds
// go on from 00:00:00.
int batch_second(int from, int i);

// "HH:MM:SS" for a second of the day (0-86399), and back: false unless the
// text is exactly two digits, ':', two digits, ':', two digits of a real time.
std::string time_text(int second);
bool parse_time(const char* text, int& second);

// The clock value kzgen seeds from when its start pause ends at that second:
// hh*10^6 + mm*10^3 + ss.
int clock_of_second(int second);

// The switch as it names folders: without its leading slash.
std::string switch_stem(const std::string& sw);
// "<stem>-HHMMSS", the folder of one second's puzzle.
std::string folder_name(const std::string& sw, int second);
// The switch and second of a name folder_name gives ("15-090000": "/15",
// 09:00:00); false for any other name.  Only a switch that names a puzzle
// type (a first character 1-3, a second 1-6) makes a puzzle folder.
bool parse_folder_name(const std::string& name, std::string& sw, int& second);
// "<stem>-HHMMSS.nopuzzle", the note of a second without a puzzle.
std::string no_puzzle_name(const std::string& sw, int second);

// Everything kzbatch writes into DIR while a folder or note is unfinished
// starts with this prefix; a later run removes what a killed one left.
inline constexpr const char* kTemporaryPrefix = ".kzbatch-tmp-";
inline constexpr const char* kRecordName = "kzbatch.txt";
inline constexpr const char* kOverviewName = "index.html";

}  // namespace kz::batch
