// The regression guard's digests of whole runs (tests/golden/runs.txt) and
// the readable copy kept beside each digest (tests/golden/runs/NAME.txt), from
// which a failing digest is explained: which file differs and its first
// differing line, as it was and as it is now.
//
// A digest line reads "ARG HH:MM:SS STATUS FILES DIGEST", the digest taken
// over the console bytes and then each file's name and bytes in name order.
// The readable copy starts with that line and holds the console text and
// each file under a header "==== NAME ====", converted from code page 932 to
// UTF-8 with CR LF as LF.  The digests stay the check; the copies only show
// where a run went another way.
#pragma once

#include <map>
#include <string>

namespace kz::test {

struct GoldenRun {
    std::string line;        // the digest line
    std::string transcript;  // its readable copy
};

// The digest line and readable copy of a finished run of `arg` at `time`
// (HH:MM:SS), from its exit status, console bytes and files.
GoldenRun golden_run(const std::string& arg, const std::string& time, int status, const std::string& console,
                     const std::map<std::string, std::string>& files);

// Where the readable copy of the run of `arg` at `time` is kept: beside the
// digest file `runs_file`, in runs/, named like "11_134507.txt".
std::string golden_transcript_path(const std::string& runs_file, const std::string& arg, const std::string& time);

// The stored copy's text; "" when it is missing.
std::string read_golden_transcript(const std::string& path);
bool write_golden_transcript(const std::string& path, const std::string& transcript);

// Why `actual` does not match the digest line `expected`, from the copy kept
// at `path`: the file and the first line where the run now differs from it,
// or why the copy cannot tell (missing, from another digest, the same text).
// Leaves the run's own copy beside the test as NAME.txt.actual.
std::string golden_difference(const std::string& expected, const GoldenRun& actual, const std::string& path);

}  // namespace kz::test
