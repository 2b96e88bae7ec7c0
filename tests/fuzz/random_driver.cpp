// Runs the fuzz target where clang's libFuzzer is missing: every seed file
// once, then random changes of them, for a bounded time.  It takes
// libFuzzer's arguments as far as it needs them: directories of seed files,
// -max_total_time=SECONDS and -seed=N (the run prints its seed, so that a
// failure can be repeated); other switches are ignored, and it writes no
// files.  Built under AddressSanitizer, a fault ends the run with the
// sanitizer's report; the input that caused it is printed first by the
// handler below when the run aborts.
#include <dirent.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::string> read_seeds(const std::string& dir) {
    std::vector<std::string> seeds;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return seeds;
    while (const dirent* entry = readdir(d)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream file(dir + "/" + entry->d_name, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    closedir(d);
    return seeds;
}

// Bytes that matter to the reader: cells, separators, rules, line ends, the
// first bytes of a byte-order mark and of full-width characters.
const char kInteresting[] = "0123456789.:, \t\r\n|-+=#x\xEF\xBB\xBF\xBC\x90\x99\x8E\xE3\x80";

std::string mutate(std::string input, const std::vector<std::string>& seeds, std::mt19937_64& random) {
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % (n == 0 ? 1 : n)); };
    const int changes = 1 + static_cast<int>(random() % 8);
    for (int k = 0; k < changes; ++k) {
        const std::size_t at = pick(input.size() + 1);
        switch (random() % 6) {
            case 0:  // replace a byte
                if (!input.empty()) input[pick(input.size())] = static_cast<char>(random());
                break;
            case 1:  // an interesting byte in place of one
                if (!input.empty()) input[pick(input.size())] = kInteresting[pick(sizeof kInteresting - 1)];
                break;
            case 2:  // insert an interesting byte
                input.insert(at, 1, kInteresting[pick(sizeof kInteresting - 1)]);
                break;
            case 3:  // remove a run
                if (!input.empty()) input.erase(pick(input.size()), 1 + pick(16));
                break;
            case 4: {  // copy a part of a seed in
                const std::string& other = seeds[pick(seeds.size())];
                const std::size_t from = pick(other.size() + 1);
                input.insert(at, other, from, 1 + pick(200));
                break;
            }
            default:  // double a part
                if (!input.empty()) {
                    const std::size_t from = pick(input.size());
                    input.insert(at, input.substr(from, 1 + pick(100)));
                }
        }
    }
    if (input.size() > 8192) input.resize(8192);
    return input;
}

// The input being tried, for the report of a run that aborts.
std::string current;

extern "C" void on_abort(int) {
    std::fprintf(stderr, "random driver: the failing input, %zu bytes:\n", current.size());
    std::fwrite(current.data(), 1, current.size(), stderr);
    std::fputc('\n', stderr);
    signal(SIGABRT, SIG_DFL);
    raise(SIGABRT);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 60;
    std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::vector<std::string> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-max_total_time=", 0) == 0) {
            seconds = std::atof(arg.c_str() + 16);
        } else if (arg.rfind("-seed=", 0) == 0) {
            seed = std::strtoull(arg.c_str() + 6, nullptr, 10);
        } else if (arg[0] != '-') {
            for (std::string& s : read_seeds(arg)) seeds.push_back(std::move(s));
        }
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "random driver: no seed files\n");
        return 1;
    }
    signal(SIGABRT, on_abort);
    std::printf("random driver: %zu seeds, %.0f s, -seed=%llu\n", seeds.size(), seconds,
                static_cast<unsigned long long>(seed));
    std::mt19937_64 random(seed);
    const auto start = std::chrono::steady_clock::now();
    long runs = 0;
    for (;; ++runs) {
        if (runs >= static_cast<long>(seeds.size()) &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds) {
            break;
        }
        current = runs < static_cast<long>(seeds.size()) ? seeds[static_cast<std::size_t>(runs)]
                                                         : mutate(seeds[random() % seeds.size()], seeds, random);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(current.data()), current.size());
    }
    std::printf("random driver: %ld runs, no fault\n", runs);
    return 0;
}
