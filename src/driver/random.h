// The program's single pseudo-random sequence.
//
// state = state * 214013 + 2531011 (mod 2^32); each number is
// (state >> 16) & 0x7FFF.  Grid generation and clue removal take every random
// choice from it in a fixed order, so the seed alone fixes the puzzle.
#pragma once

#include <cstdint>

namespace kz {

void seed_generator(std::uint32_t seed);
// The state itself; seed_generator(random_state()) continues the sequence
// where it stands, on this thread or another.
std::uint32_t random_state();
int next_random();                 // 0..32767
// Advances the sequence by n numbers at once and returns the last of them
// (0 when n is 0): the same state as n calls of next_random, in O(log n).
int skip_random(int n);
inline int draw(int m) { return next_random() % m; }

}  // namespace kz
