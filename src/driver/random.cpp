#include "driver/random.h"

namespace kz {

namespace {
thread_local constinit std::uint32_t generator_state = 0;
}

void seed_generator(std::uint32_t seed) { generator_state = seed; }
std::uint32_t random_state() { return generator_state; }

namespace {
constexpr std::uint32_t kMultiplier = 214013u;
constexpr std::uint32_t kIncrement = 2531011u;

int output_of(std::uint32_t state) { return static_cast<int>((state >> 16) & 0x7FFFu); }
}  // namespace

int next_random() {
    generator_state = generator_state * kMultiplier + kIncrement;
    return output_of(generator_state);
}

// n steps of x -> a*x + c compose to x -> A*x + C; square the step and apply
// it for each set bit of n (all arithmetic modulo 2^32).
int skip_random(int n) {
    if (n <= 0) return 0;
    std::uint32_t step_a = kMultiplier, step_c = kIncrement;
    std::uint32_t total_a = 1, total_c = 0;
    for (auto k = static_cast<std::uint32_t>(n); k != 0; k >>= 1) {
        if (k & 1u) {
            total_a *= step_a;
            total_c = total_c * step_a + step_c;
        }
        step_c = (step_a + 1u) * step_c;
        step_a *= step_a;
    }
    generator_state = total_a * generator_state + total_c;
    return output_of(generator_state);
}

}  // namespace kz
