// count_lines: the exact count alone, as kzgrade runs it first on every
// line, timed line by line.
//
//   count_lines [--diagonal] FILE...   every file's puzzles per second and slowest line
//   count_lines [--diagonal] --each    one line out per line in: "COUNT MS NODES"
//   count_lines [--diagonal] --check FILE...
//
// A puzzle is an 81-character line of '1'-'9' and '0' or '.'; other lines
// are skipped.  The first form counts each file's lines one after the
// other and prints, per file, the puzzles by count (and those the budget
// stopped), the processor time of the counts alone, puzzles per second and
// the slowest line: the twenty slowest are counted again five times each
// and keep their fastest time, since on a shared machine a line can look
// slow because its thread lost the processor.  --each, for the climbs of
// bench/climb_count.py, answers each line of standard input at once with
// its count (0, 1, 2 or "-" when not counted), its fastest time of three
// in milliseconds and the nodes the search visited.  --check counts every
// line with the earlier count over digit sets too and prints each line on
// which the two differ; its status is 1 when one does.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "solver/bitboard_count.h"
#include "solver/exact_count.h"

using namespace kz;

namespace {

// Processor time of this thread, in milliseconds.
double thread_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

bool read_clues(const std::string& line, std::uint8_t clues[81]) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (text.size() != 81) return false;
    for (int i = 0; i < 81; ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (c == '.') {
            clues[i] = 0;
        } else if (c >= '0' && c <= '9') {
            clues[i] = static_cast<std::uint8_t>(c - '0');
        } else {
            return false;
        }
    }
    return true;
}

bool g_old = false;  // time the earlier count instead

struct Timed {
    ExactCount count;
    double ms;
};

Timed count_line(const std::uint8_t clues[81], bool diagonal) {
    std::uint8_t first[81];
    const double start = thread_ms();
    if (g_old) {
        const int found = count_solutions_by_digit_sets(clues, diagonal, 2, first);
        return Timed{ExactCount{found, true, 0}, thread_ms() - start};
    }
    const ExactCount count = count_exactly(clues, diagonal, 2, kCountNodeBudget, first);
    return Timed{count, thread_ms() - start};
}

int outcome(const ExactCount& c) { return c.counted ? c.found : 3; }

int time_files(int argc, char** argv, int from, bool diagonal) {
    constexpr std::size_t kRetimed = 20;
    for (int f = from; f < argc; ++f) {
        std::ifstream in(argv[f]);
        if (!in) {
            std::fprintf(stderr, "count_lines: cannot read %s\n", argv[f]);
            return 2;
        }
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        long puzzles = 0, by_outcome[4] = {}, most_nodes = 0;
        double total_ms = 0;
        std::vector<std::pair<double, std::size_t>> slowest;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            std::uint8_t clues[81];
            if (!read_clues(lines[k], clues)) continue;
            const Timed t = count_line(clues, diagonal);
            ++puzzles;
            ++by_outcome[outcome(t.count)];
            most_nodes = std::max(most_nodes, t.count.nodes);
            total_ms += t.ms;
            slowest.emplace_back(t.ms, k);
            if (slowest.size() > 4 * kRetimed) {
                std::sort(slowest.rbegin(), slowest.rend());
                slowest.resize(kRetimed);
            }
        }
        std::sort(slowest.rbegin(), slowest.rend());
        if (slowest.size() > kRetimed) slowest.resize(kRetimed);
        double worst_ms = 0;
        std::size_t worst = 0;
        for (const auto& [first_ms, k] : slowest) {
            std::uint8_t clues[81];
            read_clues(lines[k], clues);
            double best = first_ms;
            for (int run = 0; run < 5; ++run) best = std::min(best, count_line(clues, diagonal).ms);
            if (best >= worst_ms) {
                worst_ms = best;
                worst = k;
            }
        }
        std::printf("%s%s: %ld puzzles (0: %ld, 1: %ld, 2+: %ld, not counted: %ld), %.3f s, %.0f puzzles/s, "
                    "most nodes %ld, slowest line %zu: %.3f ms\n",
                    argv[f], diagonal ? " (diagonal)" : "", puzzles, by_outcome[0], by_outcome[1], by_outcome[2],
                    by_outcome[3], total_ms / 1000, total_ms > 0 ? puzzles / (total_ms / 1000) : 0.0, most_nodes,
                    worst + 1, worst_ms);
    }
    return 0;
}

int answer_each(bool diagonal) {
    for (std::string line; std::getline(std::cin, line);) {
        std::uint8_t clues[81];
        if (!read_clues(line, clues)) {
            std::printf("? 0 0\n");
        } else {
            Timed best = count_line(clues, diagonal);
            for (int run = 0; run < 2; ++run) best.ms = std::min(best.ms, count_line(clues, diagonal).ms);
            if (best.count.counted) {
                std::printf("%d %.4f %ld\n", best.count.found, best.ms, best.count.nodes);
            } else {
                std::printf("- %.4f %ld\n", best.ms, best.count.nodes);
            }
        }
        std::fflush(stdout);
    }
    return 0;
}

int check_files(int argc, char** argv, int from, bool diagonal) {
    long disagreements = 0;
    for (int f = from; f < argc; ++f) {
        std::ifstream in(argv[f]);
        if (!in) {
            std::fprintf(stderr, "count_lines: cannot read %s\n", argv[f]);
            return 2;
        }
        long lines = 0, by_count[3] = {};
        for (std::string line; std::getline(in, line);) {
            std::uint8_t clues[81], first_new[81], first_old[81];
            if (!read_clues(line, clues)) continue;
            ++lines;
            const ExactCount now = count_exactly(clues, diagonal, 2, kCountNodeBudget, first_new);
            const int before = count_solutions_by_digit_sets(clues, diagonal, 2, first_old);
            const bool same_solution = before != 1 || std::memcmp(first_new, first_old, sizeof first_new) == 0;
            if (!now.counted || now.found != before || !same_solution) {
                ++disagreements;
                std::printf("%s: %s%s: now %s, before %d\n", argv[f], line.c_str(), diagonal ? " (diagonal)" : "",
                            now.counted ? std::to_string(now.found).c_str() : "not counted", before);
            }
            ++by_count[before];
        }
        std::printf("%s%s: %ld lines (0: %ld, 1: %ld, 2+: %ld), checked\n", argv[f], diagonal ? " (diagonal)" : "",
                    lines, by_count[0], by_count[1], by_count[2]);
    }
    std::printf("%ld disagreements\n", disagreements);
    return disagreements == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    int at = 1;
    const bool diagonal = at < argc && std::strcmp(argv[at], "--diagonal") == 0;
    if (diagonal) ++at;
    g_old = at < argc && std::strcmp(argv[at], "--old") == 0;
    if (g_old) ++at;
    if (at < argc && std::strcmp(argv[at], "--each") == 0) return answer_each(diagonal);
    if (at < argc && std::strcmp(argv[at], "--check") == 0) return check_files(argc, argv, at + 1, diagonal);
    if (at >= argc) {
        std::fprintf(stderr, "usage: count_lines [--diagonal] [--each | [--check] FILE...]\n");
        return 2;
    }
    return time_files(argc, argv, at, diagonal);
}
