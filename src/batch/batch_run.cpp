// The batch: threads take the seconds one at a time, each making the second's
// puzzle exactly as kzgen would (its own record, seeded from that second's
// clock value) and writing the folder under a temporary name that is renamed
// once every file is complete.  With several workers the seconds' attempts
// are made on the shared workers, so that when only a few slow seconds are
// left all the workers make their attempts.  The main thread shows the
// progress and watches for Ctrl-C and the other stop signals; on one it
// waits for the folders being written, removes the unfinished ones and ends
// the process.
#include "batch/batch_run.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "batch/folder_images.h"
#include "batch/naming.h"
#include "batch/options.h"
#include "batch/overview.h"
#include "batch/progress_line.h"
#include "batch/record.h"
#include "core/thread_start.h"
#include "core/options.h"
#include "generate/attempt_loop.h"
#include "generate/parallel_attempts.h"
#include "generate/generator.h"
#include "output/page_images.h"
#include "output/puzzle_files.h"
#include "platform/dirs.h"
#include "platform/platform.h"
#include "solver/solution_path.h"

namespace kz::batch {

namespace {

using Clock = std::chrono::steady_clock;

enum Outcome { kMade, kNone, kSkippedMade, kSkippedNone, kFailed, kStopped };

struct Batch {
    BatchOptions options;
    PuzzleSpec asked;  // what options.sw asks for
    std::string images;
    FolderImages folder_images;
    bool progress = false;
    Clock::time_point start;

    std::atomic<int> next{0};
    std::atomic<int> finished_makers{0};
    std::atomic<bool> halted{false};  // a folder could not be written: no new seconds
    std::atomic<bool> out_of_memory{false};  // a maker ran out of memory: the batch stops
    std::atomic<int> done{0}, made{0}, none{0}, skipped{0}, failed{0};

    // Folders and notes being written, under `lock`.  Once `stopping` is set
    // nothing new is started or renamed into place.
    std::mutex lock;
    std::condition_variable idle;
    bool stopping = false;
    int writing = 0;
    std::set<std::string> temporaries;

    ProgressLine errors;  // standard error: the progress line and messages

    // Set when no maker thread could be started: the calling thread makes
    // the seconds and looks for a stop signal after each one.
    std::function<void()> between_seconds;
};

void say_error(Batch& b, const std::string& message) {
    b.errors.say("kzbatch: " + message + "\n");
}

std::string minutes_text(double seconds) {
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

void show_progress(Batch& b) {
    const int done = b.done.load(), skipped = b.skipped.load(), total = b.options.count;
    const double elapsed = std::chrono::duration<double>(Clock::now() - b.start).count();
    std::string left = "?";
    if (done - skipped > 0) left = minutes_text(elapsed * (total - done) / (done - skipped));
    char text[128];
    std::snprintf(text, sizeof text, "\r%d/%d done, %d without a puzzle, about %s left\033[K", done, total,
                  b.none.load(), left.c_str());
    b.errors.show(text);
}

// Registers a temporary before anything is written under its name; false
// once the batch is stopping.
bool begin_writing(Batch& b, const std::string& temp) {
    const std::lock_guard<std::mutex> hold(b.lock);
    if (b.stopping) return false;
    ++b.writing;
    b.temporaries.insert(temp);
    return true;
}

// Puts a finished temporary in place of `final_path`, or throws it away.
// Returns kStopped when the batch is stopping (the stop removes it).
Outcome finish_writing(Batch& b, const std::string& temp, const std::string& final_path, bool complete) {
    std::unique_lock<std::mutex> hold(b.lock);
    Outcome outcome = kFailed;
    if (b.stopping) {
        outcome = kStopped;
    } else {
        complete = complete && platform::put_in_place(temp.c_str(), final_path.c_str());
        platform::remove_tree(temp.c_str());
        b.temporaries.erase(temp);
        outcome = complete ? kMade : kFailed;
    }
    --b.writing;
    hold.unlock();
    b.idle.notify_all();
    return outcome;
}

// Writes a folder or note under its temporary name with `write` and puts it
// in place.  Memory that runs out meanwhile leaves nothing under the
// temporary name.
template <class Write>
Outcome write_and_place(Batch& b, const std::string& temp, const std::string& final_path, Write write) {
    if (!begin_writing(b, temp)) return kStopped;
    bool complete = false;
    try {
        complete = write();
    } catch (const std::bad_alloc&) {
        finish_writing(b, temp, final_path, false);
        throw;
    }
    return finish_writing(b, temp, final_path, complete);
}

bool write_folder_files(Batch& b, const std::string& temp, const PublishedPuzzle& puzzle, const PuzzleRecord& record,
                        unsigned& copied) {
    copied = 0;
    if (!platform::remove_tree(temp.c_str()) || !platform::make_directories(temp.c_str())) return false;
    if (write_puzzle_files(puzzle, temp.c_str()) != FileResult::kWritten) return false;
    if (!b.folder_images.place(temp, copied)) return false;
    const std::string text = record_text(record);
    return platform::write_file((temp + "/" + kRecordName).c_str(), text.data(), text.size());
}

// What DIR already holds for a second: a complete folder or a note of this
// switch, something of another switch under the same name, or nothing usable.
enum Existing { kNothing, kHasFolder, kHasNote, kOtherSwitch };

Existing existing(const Batch& b, int second, const std::string& folder, const std::string& note) {
    std::string text;
    PuzzleRecord r;
    if (platform::read_file((folder + "/" + kRecordName).c_str(), text) && parse_record(text, r)) {
        if (r.sw != b.options.sw) return kOtherSwitch;
        bool whole = r.made && r.second == second;
        for (const char* name : {"kz.htm", "kz_k.htm", "kz.txt"}) {
            whole = whole && platform::path_kind((folder + "/" + name).c_str()) == platform::kPathFile;
        }
        for (const char* name : kImageFiles) {
            whole = whole && platform::path_kind((folder + "/images/" + name).c_str()) == platform::kPathFile;
        }
        if (whole) return kHasFolder;
    }
    if (platform::read_file(note.c_str(), text) && parse_record(text, r) && r.sw == b.options.sw && !r.made &&
        r.second == second) {
        return kHasNote;
    }
    return kNothing;
}

Outcome make_second(Generator& gen, Batch& b, int second) {
    const std::string& sw = b.options.sw;
    const std::string& out = b.options.out;
    const std::string folder = out + "/" + folder_name(sw, second);
    const std::string note = out + "/" + no_puzzle_name(sw, second);
    const Existing there = existing(b, second, folder, note);
    if (there == kOtherSwitch) {
        say_error(b, "cannot write folder " + folder + ": it holds a puzzle of another switch");
        return kFailed;
    }
    if (!b.options.force && there == kHasFolder) return kSkippedMade;
    if (!b.options.force && there == kHasNote) return kSkippedNone;

    // Exactly kzgen's puzzle for this second, without its pauses and texts.
    const int attempts = make_puzzle_at(gen, b.asked, clock_of_second(second));
    if (gen.solver.stop == Stop::kNone && gen.solver.solve_status == SolveStatus::kProgressing) record_solution_path(gen.solver);
    if (gen.solver.stop != Stop::kNone) {
        say_error(b, "cannot make the puzzle of " + folder + ": " + stop_text(gen.solver.stop));
        return kFailed;
    }

    if (gen.solver.solve_status != SolveStatus::kProgressing) {
        PuzzleRecord record;
        record.sw = sw;
        record.second = second;
        record.attempts = attempt_limit(gen.solver.puzzle_type);
        const std::string temp = out + "/" + kTemporaryPrefix + no_puzzle_name(sw, second);
        const std::string text = record_text(record);
        const Outcome outcome = write_and_place(
            b, temp, note, [&] { return platform::write_file(temp.c_str(), text.data(), text.size()); });
        if (outcome == kFailed) say_error(b, "cannot write " + note);
        return outcome == kMade ? kNone : outcome;
    }

    build_hint_lists(gen.solver);
    const PublishedPuzzle puzzle = publish(gen.solver);
    const PuzzleRecord record = record_of_puzzle(puzzle, sw, second, attempts);
    const std::string temp = out + "/" + kTemporaryPrefix + folder_name(sw, second);
    unsigned copied = 0;
    const Outcome outcome =
        write_and_place(b, temp, folder, [&] { return write_folder_files(b, temp, puzzle, record, copied); });
    if (outcome == kFailed) say_error(b, "cannot write folder " + folder);
    if (outcome == kMade) {
        b.folder_images.published(folder, copied);
        platform::remove_tree(note.c_str());
    }
    return outcome;
}

// Takes the seconds one at a time until none is left.
void make_seconds(Generator& gen, Batch& b) {
    const SharedRuns shared;
    while (!b.halted.load()) {
        const int i = b.next.fetch_add(1);
        if (i >= b.options.count) break;
        const Outcome outcome = make_second(gen, b, batch_second(b.options.from, i));
        if (b.between_seconds) b.between_seconds();
        if (outcome == kStopped) break;
        switch (outcome) {
            case kMade: ++b.made; break;
            case kNone: ++b.none; break;
            case kSkippedMade: ++b.skipped; ++b.made; break;
            case kSkippedNone: ++b.skipped; ++b.none; break;
            default:
                ++b.failed;
                b.halted = true;
        }
        ++b.done;
    }
}

// Takes the seconds until none is left or memory runs out.
void make_seconds_within_memory(Generator& gen, Batch& b) {
    try {
        make_seconds(gen, b);
    } catch (const std::bad_alloc&) {
        b.out_of_memory = true;
        b.halted = true;
    }
}

// A thread of the batch: its seconds, then help with the others' attempts.
void maker(Batch& b) {
    // The thread's own generator, for its seconds and for the attempts it
    // helps with.
    Generator gen;
    make_seconds_within_memory(gen, b);
    help_shared_runs(gen);
    ++b.finished_makers;
}

// Ctrl-C, a kill or a hang-up (sig), or memory run out (sig 0): no folder is
// renamed into place any more, the ones being written are waited for and
// removed, the overview is brought up to date with the whole folders where
// memory allows, and the process ends by the same signal, or with status 1.
// The threads still making a puzzle end with it; they are detached first, so
// that none is left unjoined.
[[noreturn]] void stop(Batch& b, int sig, std::vector<std::thread>& makers) {
    {
        std::unique_lock<std::mutex> hold(b.lock);
        b.stopping = true;
        b.idle.wait(hold, [&] { return b.writing == 0; });
        for (const std::string& temp : b.temporaries) platform::remove_tree(temp.c_str());
        b.temporaries.clear();
    }
    for (std::thread& t : makers) t.detach();
    char counts[96];
    std::snprintf(counts, sizeof counts, " after %d of %d seconds; only complete folders are left in ", b.done.load(),
                  b.options.count);
    try {
        write_overview(b.options.out);
        say_error(b, (sig != 0 ? "stopped by signal " + std::to_string(sig) : std::string("out of memory")) + counts +
                         b.options.out);
    } catch (const std::bad_alloc&) {
        // Not even the message fits: the fixed part of it is still said.
        const char line[] = "kzbatch: out of memory; only complete folders are left\n";
        platform::error_write(line, sizeof line - 1);
    }
    if (sig == 0) platform::exit_now(1);
    platform::end_by_signal(sig);
}

int fail_setup(const std::string& message) {
    const std::string text = "kzbatch: " + message + "\n";
    platform::error_write(text.data(), text.size());
    return 2;
}

// Removes what an earlier run, killed before it could clean up, left behind.
void remove_stale_temporaries(const std::string& out) {
    platform::remove_stale_temporaries(out, [](const std::string& name) { return name.rfind(kTemporaryPrefix, 0) == 0; });
}

}  // namespace

int run_kzbatch(int argc, const char* const* argv, const char* source_images) {
    Batch b;
    std::string error;
    const ParseResult parsed = parse_options(argc, argv, b.options, error);
    if (parsed == ParseResult::kHelp) {
        const std::string usage = batch_usage();
        platform::output_write(usage.data(), usage.size());
        return 0;
    }
    if (parsed == ParseResult::kVersion) {
        const std::string line = version_line("kzbatch");
        platform::output_write(line.data(), line.size());
        return 0;
    }
    if (parsed == ParseResult::kError) return fail_setup(error);
    if (const std::optional<PuzzleSpec> asked = check_switch(b.options.sw, error)) {
        b.asked = *asked;
    } else {
        return fail_setup(error);
    }
    b.images = find_images(platform::executable_path(), source_images);
    if (b.images.empty()) return fail_setup("cannot find the images folder (share/kzgen/images beside the program, or the source tree)");
    if (!b.folder_images.load(b.images)) return fail_setup("cannot read the images in " + b.images);

    const std::string& out = b.options.out;
    if (!platform::make_directories(out.c_str())) return fail_setup("cannot create the directory " + out);
    const int locked = platform::lock_directory(out.c_str());
    if (locked == 1) return fail_setup("cannot write in the directory " + out);
    if (locked == 2) return fail_setup("another kzbatch is writing in " + out);
    remove_stale_temporaries(out);
    const std::string probe = out + "/" + kTemporaryPrefix + "probe";
    const bool writable = platform::write_file(probe.c_str(), "", 0);
    platform::remove_tree(probe.c_str());
    if (!writable) return fail_setup("cannot write in the directory " + out);

    const int jobs = b.options.jobs > 0 ? b.options.jobs : platform::processor_count();
    b.progress = !b.options.quiet && platform::error_is_terminal();
    b.start = Clock::now();

    platform::block_stop_signals();
    share_attempts(jobs);
    std::vector<std::thread> makers;
    // Where the system lets fewer threads start (a process limit), the
    // makers that started make every second; without any, this thread does.
    const int started = start_threads(makers, jobs, [&b] { maker(b); });
    if (started < jobs) {
        withdraw_sharing_threads(jobs - started);
        say_error(b, "only " + std::to_string(started) + " of " + std::to_string(jobs) +
                         " threads could be started; " + (started > 0 ? "they make" : "one makes") + " every second");
    }
    auto shown = Clock::now() - std::chrono::seconds(1);
    const auto watch = [&](int milliseconds) {
        if (const int sig = platform::wait_stop_signal(milliseconds)) stop(b, sig, makers);
        if (b.progress && Clock::now() - shown >= std::chrono::milliseconds(250)) {
            show_progress(b);
            shown = Clock::now();
        }
    };
    if (started == 0) {
        share_attempts(1);
        b.between_seconds = [&] { watch(0); };
        Generator gen;
        make_seconds_within_memory(gen, b);
    }
    while (b.finished_makers.load() < started && !b.out_of_memory.load()) watch(50);
    if (b.out_of_memory.load()) stop(b, 0, makers);
    for (std::thread& t : makers) t.join();
    share_attempts(1);
    b.errors.clear();

    int status = b.failed.load() > 0 ? 1 : 0;
    if (!write_overview(out)) {
        say_error(b, "cannot write the overview " + out + "/" + kOverviewName);
        status = 1;
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - b.start).count();
    char elapsed_text[32];
    std::snprintf(elapsed_text, sizeof elapsed_text, "%.1f", elapsed);
    std::string summary = "kzbatch " + b.options.sw + ": " + std::to_string(b.done.load()) + " of " +
                          std::to_string(b.options.count) + " seconds from " + time_text(b.options.from) + ", " +
                          std::to_string(b.made.load()) + " with a puzzle, " + std::to_string(b.none.load()) +
                          " without, " + std::to_string(b.skipped.load()) + " already there; " +
                          std::to_string(started > 0 ? started : 1) + " workers, " + elapsed_text + " s; overview " + out + "/" + kOverviewName +
                          "\n";
    platform::output_write(summary.data(), summary.size());
    return status;
}

}  // namespace kz::batch
