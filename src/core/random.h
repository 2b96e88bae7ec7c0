// The program's pseudo-random sequence.
//
// state = state * 214013 + 2531011 (mod 2^32); each number is
// (state >> 16) & 0x7FFF.  Grid generation and clue removal take every random
// choice from one sequence in a fixed order, so the seed alone fixes the
// puzzle.  The state is a plain value: copying it continues the sequence
// where it stands, on this thread or another.
#pragma once

#include <cstdint>

namespace kz {

struct Random {
    std::uint32_t state = 0;

    void seed(std::uint32_t s) { state = s; }
    int next();  // 0..32767
    // Advances the sequence by n numbers at once and returns the last of them
    // (0 when n is 0): the same state as n calls of next, in O(log n).
    int skip(int n);
    int draw(int m) { return next() % m; }
};

}  // namespace kz
