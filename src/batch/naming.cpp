/*
 * Maps seconds of the day to clock text, seed values and folder names, and reads the text and the
 * names back. The writing and reading directions share one fixed layout of two-digit fields, so
 * the readers find each field by position. Writers expect a second from 0 to 86399 and do not
 * check it.
 */
#include "batch/naming.h"

#include <cstdio>

namespace kz::batch {

int batch_second(int from, int i) { return (from + i) % kSecondsPerDay; }

std::string time_text(int second) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", second / 3600, second / 60 % 60, second % 60);
    return text;
}

bool parse_time(const char* text, int& second) {
    // Field k starts at offset 3k. The tests run left to right and stop at the first mismatch, so
    // a short text is never read beyond its terminator.
    int part[3];
    for (int k = 0; k < 3; ++k) {
        const char* p = text + 3 * k;
        if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9') return false;
        part[k] = (p[0] - '0') * 10 + (p[1] - '0');
        if (p[2] != (k < 2 ? ':' : '\0')) return false;
    }
    if (part[0] > 23 || part[1] > 59 || part[2] > 59) return false;
    second = part[0] * 3600 + part[1] * 60 + part[2];
    return true;
}

// 09:05:07 is second 32707 and gives 9005007.
int clock_of_second(int second) {
    return second / 3600 * 1000000 + second / 60 % 60 * 1000 + second % 60;
}

std::string switch_stem(const std::string& sw) { return !sw.empty() && sw[0] == '/' ? sw.substr(1) : sw; }

std::string folder_name(const std::string& sw, int second) {
    std::string t = time_text(second);
    return switch_stem(sw) + "-" + t.substr(0, 2) + t.substr(3, 2) + t.substr(6, 2);
}

bool parse_folder_name(const std::string& name, std::string& sw, int& second) {
    constexpr std::size_t kClock = 7;  // "-HHMMSS"
    // The two extra characters guarantee that stem[0] and stem[1] exist below.
    if (name.size() < kClock + 2 || name[name.size() - kClock] != '-') return false;
    const std::string stem = name.substr(0, name.size() - kClock);
    if (stem[0] < '1' || stem[0] > '3' || stem[1] < '1' || stem[1] > '6') return false;
    const std::string clock = name.substr(name.size() - kClock + 1);
    const std::string time = clock.substr(0, 2) + ":" + clock.substr(2, 2) + ":" + clock.substr(4, 2);
    if (!parse_time(time.c_str(), second)) return false;
    sw = "/" + stem;
    return folder_name(sw, second) == name;
}

std::string no_puzzle_name(const std::string& sw, int second) { return folder_name(sw, second) + ".nopuzzle"; }

}  // namespace kz::batch
