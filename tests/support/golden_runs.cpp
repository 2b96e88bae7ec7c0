/*
 * Reduces a finished run to one digest line and a readable transcript, and explains a digest that
 * no longer matches by comparing transcripts line by line. golden_run builds both texts from the
 * same bytes, and golden_difference later reads a stored transcript back, first checking that it
 * begins with the expected digest line, so that a copy of some other run is not used as evidence.
 * The digest covers the raw bytes while the transcript converts them and drops the CR of a CR LF,
 * so two runs can differ in digest and still read the same.
 */
#include "support/golden_runs.h"

#include <iconv.h>

#include <cerrno>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace kz::test {

namespace {

// Passing the hash so far as h gives the same value as hashing the joined bytes in one go. The
// product wraps modulo 2^64, and changing either constant would invalidate every stored digest.
std::uint64_t fnv1a(const std::string& bytes, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char ch : bytes) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

// Code page 932 bytes as UTF-8; a byte that is no CP932 character is shown
// as \xNN, so the copy stays text whatever the run wrote.
std::string readable(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    std::string out;
    if (cd == reinterpret_cast<iconv_t>(-1)) return "(no CP932 converter) " + bytes;
    char* in = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    char buffer[4096];
    while (in_left > 0) {
        char* dst = buffer;
        std::size_t out_left = sizeof buffer;
        const std::size_t done = iconv(cd, &in, &in_left, &dst, &out_left);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        // E2BIG only means that the buffer is full: its text has been taken and the loop goes on.
        // At another error one byte is written as an escape, such as \xFF, and skipped, so the
        // loop always advances.
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(*in));
            out += escaped;
            ++in;
            --in_left;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    std::string lines;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n') continue;
        lines += out[i];
    }
    // Ends the part with a newline so that the next header starts a line of its own, where
    // is_header can recognise it.
    if (!lines.empty() && lines.back() != '\n') lines += '\n';
    return lines;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool is_header(const std::string& line) {
    return line.size() > 10 && line.compare(0, 5, "==== ") == 0 && line.compare(line.size() - 5, 5, " ====") == 0;
}

}  // namespace

GoldenRun golden_run(const std::string& arg, const std::string& time, int status, const std::string& console,
                     const std::map<std::string, std::string>& files) {
    std::uint64_t h = fnv1a(console);
    // The map is walked in name order, so the digest does not depend on the order in which the
    // files were written.
    for (const auto& [name, bytes] : files) h = fnv1a(name + bytes, h);
    char line[128];
    std::snprintf(line, sizeof line, "%s %s %d %zu %016llx", arg.c_str(), time.c_str(), status, files.size(),
                  static_cast<unsigned long long>(h));
    GoldenRun run{line, std::string(line) + "\n==== console ====\n" + readable(console)};
    for (const auto& [name, bytes] : files) run.transcript += "==== " + name + " ====\n" + readable(bytes);
    return run;
}

std::string golden_transcript_path(const std::string& runs_file, const std::string& arg, const std::string& time) {
    std::string name;
    for (char ch : arg + "_" + time) {
        if (ch != '/' && ch != ':') name += ch;
    }
    // Without a slash in runs_file, rfind gives npos, npos + 1 wraps to 0, and the path is simply
    // under runs/.
    return runs_file.substr(0, runs_file.rfind('/') + 1) + "runs/" + name + ".txt";
}

std::string read_golden_transcript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool write_golden_transcript(const std::string& path, const std::string& transcript) {
    std::ofstream out(path, std::ios::binary);
    out << transcript;
    // Flushing first makes a write error show in the result instead of being lost in the
    // destructor.
    return static_cast<bool>(out.flush());
}

std::string golden_difference(const std::string& expected, const GoldenRun& actual, const std::string& path) {
    const std::string written = path.substr(path.rfind('/') + 1) + ".actual";
    write_golden_transcript(written, actual.transcript);
    const std::string see = "\n  the run as it is now: " + written + " (diff it with " + path + ")";
    const std::vector<std::string> was = lines_of(read_golden_transcript(path));
    if (was.empty()) return "no readable copy " + path + " to show the difference" + see;
    if (was[0] != expected) {
        return "the readable copy " + path + " is of another digest (" + was[0] +
               "); regenerate both with KZ_UPDATE_GOLDEN=1" + see;
    }
    const std::vector<std::string> now = lines_of(actual.transcript);
    std::string file = "(first line)";
    std::size_t header_at = 0;
    for (std::size_t i = 1; i < was.size() || i < now.size(); ++i) {
        const std::string* a = i < was.size() ? &was[i] : nullptr;
        const std::string* b = i < now.size() ? &now[i] : nullptr;
        if (a && b && *a == *b) {
            if (is_header(*a)) {
                file = a->substr(5, a->size() - 10);
                header_at = i;
            }
            continue;
        }
        std::ostringstream out;
        out << file << " differs from line " << i - header_at << " (line " << i + 1 << " of " << path << "):"
            << "\n  was: " << (a ? *a : "(end of the copy)") << "\n  now: " << (b ? *b : "(end of the run)") << see;
        return out.str();
    }
    return "the readable copy shows no difference (the bytes differ where the copy does not show them: line ends, "
           "or the status and file count)" +
           see;
}

}  // namespace kz::test
