// Starting a command's threads where the system may start fewer than asked
// for (a process limit, memory for their stacks): the ones that started do
// the work, and a command with none does it on its calling thread, so the
// result is the same.  kzgen's attempt workers, kzbatch's makers and
// kzsite's makers and writer are all started this way.
#pragma once

#include <system_error>
#include <thread>
#include <vector>

namespace kz {

// Starts up to `count` threads, each running `body()`, and appends them to
// `threads`; stops at the first one the system refuses.  Returns how many
// started.
template <class Body>
int start_threads(std::vector<std::thread>& threads, int count, const Body& body) {
    int started = 0;
    for (; started < count; ++started) {
        try {
            threads.emplace_back(body);
        } catch (const std::system_error&) {
            break;
        }
    }
    return started;
}

}  // namespace kz
