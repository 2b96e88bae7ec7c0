// The pseudo-random sequence (core/random.h).
#include "core/random.h"

namespace kz {

namespace {
constexpr std::uint32_t kMultiplier = 214013u;
constexpr std::uint32_t kIncrement = 2531011u;

int output_of(std::uint32_t state) { return static_cast<int>((state >> 16) & 0x7FFFu); }
}  // namespace

int Random::next() {
    state = state * kMultiplier + kIncrement;
    return output_of(state);
}

int Random::skip(int n) {
    // A negative n also returns 0 and leaves the state untouched.
    if (n <= 0) return 0;
    std::uint32_t step_a = kMultiplier, step_c = kIncrement;
    std::uint32_t total_a = 1, total_c = 0;
    // The step pair covers 1, 2, 4... numbers in turn; n = 5 (binary 101) combines those for 1 and
    // 4.
    for (auto k = static_cast<std::uint32_t>(n); k != 0; k >>= 1) {
        if (k & 1u) {
            total_a *= step_a;
            total_c = total_c * step_a + step_c;
        }
        // Applying x * a + c twice gives a * a * x + (a + 1) * c, so this needs step_a before it
        // is squared.
        step_c = (step_a + 1u) * step_c;
        step_a *= step_a;
    }
    state = total_a * state + total_c;
    return output_of(state);
}

}  // namespace kz
