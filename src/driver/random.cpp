#include "driver/random.h"

namespace kz {

namespace {
std::uint32_t generator_state = 0;
}

void seed_generator(std::uint32_t seed) { generator_state = seed; }

int next_random() {
    generator_state = generator_state * 214013u + 2531011u;
    return static_cast<int>((generator_state >> 16) & 0x7FFFu);
}

}  // namespace kz
