// Replaces the global operator new and delete of the unit-test binary.  They
// live in a translation unit of their own, so that no caller sees both the
// allocation and its release inlined together.
#include "support/counting_new.h"

#include <cstdlib>
#include <new>

namespace kz::test {

std::atomic<bool> counting_allocations{false};
std::atomic<long> allocations_counted{0};

}  // namespace kz::test

void* operator new(std::size_t size) {
    if (kz::test::counting_allocations) ++kz::test::allocations_counted;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
