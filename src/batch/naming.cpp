/*
 * Turns seconds of the day into times, clock values and names by integer arithmetic, and checks
 * and converts times back. The folder and note names are built on time_text with its colons cut
 * out: switch /15 at second 33005 (09:10:05) gives 15-091005.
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
    int part[3];
    for (int k = 0; k < 3; ++k) {
        const char* p = text + 3 * k;
        // The tests stop at the first mismatch, so a short text is not read past its terminator.
        if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9') return false;
        part[k] = (p[0] - '0') * 10 + (p[1] - '0');
        if (p[2] != (k < 2 ? ':' : '\0')) return false;
    }
    if (part[0] > 23 || part[1] > 59 || part[2] > 59) return false;
    second = part[0] * 3600 + part[1] * 60 + part[2];
    return true;
}

int clock_of_second(int second) {
    // 09:10:05 gives 9010005.
    return second / 3600 * 1000000 + second / 60 % 60 * 1000 + second % 60;
}

std::string switch_stem(const std::string& sw) { return !sw.empty() && sw[0] == '/' ? sw.substr(1) : sw; }

std::string folder_name(const std::string& sw, int second) {
    std::string t = time_text(second);
    return switch_stem(sw) + "-" + t.substr(0, 2) + t.substr(3, 2) + t.substr(6, 2);
}

std::string no_puzzle_name(const std::string& sw, int second) { return folder_name(sw, second) + ".nopuzzle"; }

}  // namespace kz::batch
