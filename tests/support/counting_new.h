// The unit-test binary's operator new, which counts the allocations made on
// any thread while counting is on.
#pragma once

#include <atomic>

namespace kz::test {

extern std::atomic<bool> counting_allocations;
extern std::atomic<long> allocations_counted;

}  // namespace kz::test
