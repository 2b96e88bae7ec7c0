// The site: worker threads make the puzzles of the levels' seconds, ahead of
// need and in any order; one writer thread walks the dates in order, gives
// each level of a date the next second of its sequence whose puzzle has a
// solution grid the site does not hold yet, and writes the date's folder
// under a temporary name that is renamed once every file is complete.  The
// main thread shows the progress, puts the manifest and pages of the dates
// already whole in place every few seconds (so that a kill leaves little
// work unlisted), and watches for the stop signals; on one it waits for the
// folder being renamed, removes the unfinished one, writes the manifest and
// pages of the dates already whole, and ends the process by the signal.
// Where the system starts fewer threads than asked for, the makers that
// started make every puzzle; without any the writer makes them itself, and
// without a writer thread the main thread is the writer too.
#include "site/site_run.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "batch/naming.h"
#include "batch/options.h"
#include "batch/progress_line.h"
#include "core/thread_start.h"
#include "core/options.h"
#include "generate/generator.h"
#include "generate/parallel_attempts.h"
#include "output/page_images.h"
#include "output/puzzle_files.h"
#include "platform/dirs.h"
#include "platform/platform.h"
#include "platform/site_os.h"
#include "site/manifest.h"
#include "site/site_options.h"
#include "site/site_pages.h"
#include "site/site_puzzle.h"

namespace kz::site {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTemporaryPrefix = ".kzsite-tmp-";

// How often the manifest and pages are put in place while dates are made.
constexpr auto kListEvery = std::chrono::seconds(2);

// A second of one level's sequence, made by a worker.
struct Slot {
    bool done = false;
    SitePuzzle puzzle;
};

struct Site {
    SiteOptions options;
    std::string images;
    std::vector<std::string> image_bytes;  // the site's one copy of each of kImageFiles
    Manifest manifest;           // grows by each date made
    std::vector<DayNumber> days;  // the dates to make, ascending
    std::set<DayNumber> remade;   // with --force: dates of the manifest made again from their seconds
    int total = 0;               // dates to write in this run
    bool progress = false;
    Clock::time_point start;

    // Work for the makers: (level, second) in the order they are taken.
    std::mutex work_lock;
    std::condition_variable work_added, slot_done;
    std::vector<std::pair<int, int>> work;
    std::size_t next_work = 0;
    std::vector<std::map<int, Slot>> slots;  // per level, by second
    std::vector<int> planned;                 // per level: seconds up to here are in `work`
    bool no_more_work = false;
    bool started = false;  // every thread that could start has; the writer waits for it
    int makers = 0;        // maker threads running; with none the writer makes each puzzle itself

    // The writer's state, under `lock`; once `stopping` is set no folder is
    // renamed into place any more.
    std::mutex lock;
    bool stopping = false;
    std::condition_variable idle;
    bool writing = false;  // a date's folder is being written
    std::atomic<int> written{0};
    std::atomic<bool> writer_done{false};
    int status = 0;
    std::string failure;
    bool unlisted = false;           // dates are in place that the manifest on disk does not list yet
    Clock::time_point listed;        // when the manifest and pages were last put in place

    // Set when the writer runs on the main thread: looks for a stop signal
    // (and shows the progress) between the puzzles.
    std::function<void()> between_puzzles;

    batch::ProgressLine errors;  // standard error: the progress line and messages
};

void say_error(Site& s, const std::string& message) {
    s.errors.say("kzsite: " + message + "\n");
}

int fail_setup(const std::string& message) {
    const std::string text = "kzsite: " + message + "\n";
    platform::error_write(text.data(), text.size());
    return 2;
}

void show_progress(Site& s) {
    const int done = s.written.load();
    const double elapsed = std::chrono::duration<double>(Clock::now() - s.start).count();
    char left[32] = "?";
    if (done > 0) {
        const long rest = static_cast<long>(elapsed * (s.total - done) / done + 0.5);
        std::snprintf(left, sizeof left, "%ld:%02ld", rest / 60, rest % 60);
    }
    char text[128];
    std::snprintf(text, sizeof text, "\r%d/%d dates done, about %s left\033[K", done, s.total, left);
    s.errors.show(text);
}

// Adds the seconds of `level` up to `last` to the work (under work_lock).
void plan_upto(Site& s, int level, int last) {
    while (s.planned[level] < last && s.planned[level] + 1 < batch::kSecondsPerDay) {
        ++s.planned[level];
        s.work.emplace_back(level, s.planned[level]);
    }
    s.work_added.notify_all();
}

// A maker thread: the planned seconds one at a time, then help with the
// attempts of the others still making theirs.
void maker(Site& s) {
    // The thread's own generator, for its seconds and for the attempts it
    // helps with.
    Generator gen;
    {
        const SharedRuns shared;
        for (;;) {
            std::pair<int, int> job;
            {
                std::unique_lock<std::mutex> hold(s.work_lock);
                s.work_added.wait(hold, [&] { return s.next_work < s.work.size() || s.no_more_work; });
                if (s.next_work >= s.work.size()) break;
                job = s.work[s.next_work++];
            }
            SitePuzzle made = make_site_puzzle(gen, s.manifest.levels[job.first], job.second);
            const std::lock_guard<std::mutex> hold(s.work_lock);
            Slot& slot = s.slots[job.first][job.second];
            slot.puzzle = std::move(made);
            slot.done = true;
            s.slot_done.notify_all();
        }
    }
    help_shared_runs(gen);
}

// Waits for the puzzle of `second` at `level`, planning it (and the seconds
// after it that the dates left will likely need) when it is not yet; with
// no maker thread, makes it on the calling thread with `own`.
SitePuzzle take_puzzle(Site& s, std::unique_ptr<Generator>& own, int level, int second, int dates_left) {
    if (s.makers == 0) {
        if (!own) own = std::make_unique<Generator>();
        SitePuzzle p = make_site_puzzle(*own, s.manifest.levels[level], second);
        if (s.between_puzzles) s.between_puzzles();
        return p;
    }
    std::unique_lock<std::mutex> hold(s.work_lock);
    if (second > s.planned[level]) plan_upto(s, level, second + dates_left + 2);
    s.slot_done.wait(hold, [&] { return s.slots[level][second].done; });
    SitePuzzle p = std::move(s.slots[level][second].puzzle);
    s.slots[level].erase(second);
    return p;
}

bool write_text(const std::string& path, const std::string& text) {
    return platform::write_file(path.c_str(), text.data(), text.size());
}

// A file put in place whole: written under a temporary name, then renamed.
bool replace_file(const std::string& dir, const std::string& name, const std::string& text) {
    const std::string temp = dir + "/" + kTemporaryPrefix + name;
    if (!write_text(temp, text) || !platform::rename_path(temp.c_str(), (dir + "/" + name).c_str())) {
        platform::remove_tree(temp.c_str());
        return false;
    }
    return true;
}

// The images of a puzzle folder: hard links of the site's one copy, or
// copies where the file system has no links.
bool link_images(const std::string& site_images, const std::string& folder) {
    const std::string target = folder + "/images";
    if (!platform::make_directories(target.c_str())) return false;
    for (const char* name : kImageFiles) {
        const std::string from = site_images + "/" + name, to = target + "/" + name;
        if (!platform::link_file(from.c_str(), to.c_str()) && !platform::copy_file(from.c_str(), to.c_str())) return false;
    }
    return true;
}

bool write_puzzle_folder(const Site& s, const std::string& folder, DayNumber day, const SitePuzzle& p) {
    if (!platform::make_directories(folder.c_str())) return false;
    return write_puzzle_files(p.published, folder.c_str()) == FileResult::kWritten && link_images(s.options.out + "/images", folder) &&
           write_text(folder + "/puzzle.json", puzzle_json(day, p)) &&
           write_text(folder + "/index.html", play_page(s.manifest, day, p));
}

void insert_date(Manifest& m, ManifestDate entry) {
    auto& dates = m.dates;
    auto it = dates.begin();
    while (it != dates.end() && it->day < entry.day) ++it;
    if (it != dates.end() && it->day == entry.day) {
        *it = std::move(entry);
    } else {
        dates.insert(it, std::move(entry));
    }
}

ManifestPuzzle manifest_puzzle(const SitePuzzle& p) {
    return ManifestPuzzle{p.sw, p.second, p.clues, p.solution, p.grade};
}

// Writes a date's folder, puts it in place and enters the date into the
// manifest, in one step as the stop sees it.  False when it cannot be
// written, or the run is stopping (nothing of the date is then left).
bool write_date(Site& s, DayNumber day, const std::vector<SitePuzzle>& puzzles) {
    const std::string date = date_text(day);
    const std::string temp = s.options.out + "/" + kTemporaryPrefix + date;
    const std::string final_path = s.options.out + "/" + date;
    {
        const std::lock_guard<std::mutex> hold(s.lock);
        if (s.stopping) return false;
        s.writing = true;
    }
    bool complete = platform::remove_tree(temp.c_str()) && platform::make_directories(temp.c_str());
    for (const SitePuzzle& p : puzzles) {
        complete = complete && write_puzzle_folder(s, temp + "/" + batch::switch_stem(p.sw), day, p);
    }
    std::unique_lock<std::mutex> hold(s.lock);
    if (s.stopping) complete = false;
    complete = complete && platform::put_in_place(temp.c_str(), final_path.c_str());
    platform::remove_tree(temp.c_str());
    if (complete) {
        ManifestDate entry{day, {}};
        for (const SitePuzzle& p : puzzles) entry.puzzles.push_back(manifest_puzzle(p));
        insert_date(s.manifest, std::move(entry));
        s.unlisted = true;
    }
    s.writing = false;
    hold.unlock();
    s.idle.notify_all();
    return complete;
}

void fail(Site& s, const std::string& message) {
    say_error(s, message);
    const std::lock_guard<std::mutex> hold(s.lock);
    s.status = 1;
}

// The writer: the dates of this run in order.
void writer(Site& s) {
    {
        std::unique_lock<std::mutex> hold(s.work_lock);
        s.work_added.wait(hold, [&] { return s.started; });
    }
    std::unique_ptr<Generator> own;  // the writer's generator, when no maker started
    const std::size_t levels = s.manifest.levels.size();
    std::set<std::string> solutions;
    std::vector<int> next(levels, 0);
    std::map<DayNumber, const ManifestDate*> known;
    {
        const std::lock_guard<std::mutex> hold(s.lock);
        for (const ManifestDate& d : s.manifest.dates) {
            for (std::size_t k = 0; k < levels; ++k) {
                solutions.insert(d.puzzles[k].solution);
                next[k] = std::max(next[k], d.puzzles[k].second + 1);
            }
        }
    }
    std::vector<ManifestDate> old;  // copies: the manifest changes as dates are recorded
    for (const ManifestDate& d : s.manifest.dates) old.push_back(d);
    for (const ManifestDate& d : old) known[d.day] = &d;

    for (std::size_t i = 0; i < s.days.size(); ++i) {
        {
            const std::lock_guard<std::mutex> hold(s.lock);
            if (s.stopping || s.status != 0) break;
        }
        const DayNumber day = s.days[i];
        const int dates_left = static_cast<int>(s.days.size() - i);
        std::vector<SitePuzzle> puzzles;
        const auto was = known.find(day);
        bool ok = true;
        for (std::size_t k = 0; k < levels && ok; ++k) {
            if (was != known.end()) {
                // A date of the manifest made again from its second.
                const ManifestPuzzle& m = was->second->puzzles[k];
                SitePuzzle p = take_puzzle(s, own, static_cast<int>(k), m.second, 0);
                if (p.stop != Stop::kNone) {
                    fail(s, "cannot make the puzzle of second " + batch::time_text(m.second) + " of " + m.sw + ": " +
                                stop_text(p.stop));
                    ok = false;
                } else if (!p.made || p.clues != m.clues || p.solution != m.solution) {
                    fail(s, "second " + batch::time_text(m.second) + " of " + m.sw + " no longer gives the puzzle of " +
                                date_text(day) + " in the manifest");
                    ok = false;
                }
                puzzles.push_back(std::move(p));
                continue;
            }
            for (;;) {
                if (next[k] >= batch::kSecondsPerDay) {
                    fail(s, "no second of the day is left for " + s.manifest.levels[k] + " (every one is used or gives no new puzzle)");
                    ok = false;
                    break;
                }
                SitePuzzle p = take_puzzle(s, own, static_cast<int>(k), next[k]++, dates_left);
                if (p.stop != Stop::kNone) {
                    fail(s, "cannot make the puzzle of second " + batch::time_text(p.second) + " of " + p.sw + ": " +
                                stop_text(p.stop));
                    ok = false;
                    break;
                }
                if (!p.made || solutions.count(p.solution) > 0) continue;
                solutions.insert(p.solution);
                puzzles.push_back(std::move(p));
                break;
            }
        }
        if (!ok) break;
        if (!write_date(s, day, puzzles)) {
            bool stopping;
            {
                const std::lock_guard<std::mutex> hold(s.lock);
                stopping = s.stopping;
            }
            if (!stopping) fail(s, "cannot write the folder " + s.options.out + "/" + date_text(day));
            break;
        }
        ++s.written;
    }
    {
        const std::lock_guard<std::mutex> hold(s.work_lock);
        s.no_more_work = true;
        s.next_work = s.work.size();
        s.work_added.notify_all();
    }
    s.writer_done = true;
}

// The manifest, then the pages made from it.  False when any cannot be written.
bool write_site_files(Site& s) {
    const std::lock_guard<std::mutex> hold(s.lock);
    const Manifest& m = s.manifest;
    const std::string& out = s.options.out;
    bool ok = replace_file(out, kManifestName, manifest_text(m));
    ok = replace_file(out, "index.html", today_page(m)) && ok;
    ok = replace_file(out, "archive.html", archive_page(m)) && ok;
    ok = replace_file(out, "feed.json", json_feed(m)) && ok;
    ok = replace_file(out, "feed.xml", atom_feed(m)) && ok;
    s.unlisted = false;
    s.listed = Clock::now();
    return ok;
}

// Puts the manifest and pages in place when dates were added since they
// last were and a few seconds have passed.  Called by the main thread
// alone, as the stop is, so it never writes beside the stop's own write;
// one that fails is left to the final write to report.
void list_dates_made(Site& s) {
    {
        const std::lock_guard<std::mutex> hold(s.lock);
        if (!s.unlisted || Clock::now() - s.listed < kListEvery) return;
    }
    write_site_files(s);
}

[[noreturn]] void stop(Site& s, int sig, std::vector<std::thread>& threads) {
    {
        // The folder being written is finished and put in place, or removed.
        std::unique_lock<std::mutex> hold(s.lock);
        s.stopping = true;
        s.idle.wait(hold, [&] { return !s.writing; });
    }
    write_site_files(s);
    say_error(s, "stopped by signal " + std::to_string(sig) + " after " + std::to_string(s.written.load()) + " of " +
                     std::to_string(s.total) + " dates; only whole date folders are left in " + s.options.out);
    for (std::thread& t : threads) t.detach();
    platform::end_by_signal(sig);
}

void remove_stale_temporaries(const std::string& out) {
    platform::remove_stale_temporaries(out, [](const std::string& name) { return name.rfind(kTemporaryPrefix, 0) == 0; });
}

// Reads DIR/site.json when there is one.  False with a message when it is
// there but cannot be used.
bool read_manifest(const std::string& out, Manifest& m, bool& exists, std::string& error) {
    if (read_site_manifest(out, m, exists, error)) return true;
    error = "cannot read " + out + "/" + kManifestName + ": " + error;
    return false;
}

std::string joined(const std::vector<std::string>& levels) {
    std::string text;
    for (const std::string& l : levels) text += (text.empty() ? "" : ",") + l;
    return text;
}

// The site's settings from the manifest and the command line; false with
// a message when they disagree in a way the run cannot honour.
bool settle(Site& s, bool exists, std::string& error) {
    SiteOptions& o = s.options;
    Manifest& m = s.manifest;
    if (!exists) {
        m.levels = o.levels;
        m.lang = o.lang;
        m.title = o.have_title ? o.title : default_title(o.lang);
        return true;
    }
    if (o.have_levels && o.levels != m.levels) {
        error = "the site in " + o.out + " has the levels " + joined(m.levels) + ", not " + joined(o.levels);
        return false;
    }
    const bool new_lang = o.have_lang && o.lang != m.lang;
    const bool new_title = o.have_title && o.title != m.title;
    if ((new_lang || new_title) && !o.force) {
        error = std::string("the site in ") + o.out + " has another " + (new_lang ? "language" : "title") +
                "; add --force to make its pages again with the new one";
        return false;
    }
    if (new_lang) {
        if (!o.have_title && m.title == default_title(m.lang)) m.title = default_title(o.lang);
        m.lang = o.lang;
    }
    if (new_title) m.title = o.title;
    for (const std::string& sw : m.levels) {
        if (!batch::check_switch(sw, error)) {
            error = "cannot read " + o.out + "/" + kManifestName + ": " + error;
            return false;
        }
    }
    return true;
}

// A date folder is whole when each puzzle's folder holds its files, its
// puzzle.json names the manifest's puzzle and its images are the site's.
bool date_folder_whole(const Site& s, const ManifestDate& d) {
    for (const ManifestPuzzle& p : d.puzzles) {
        const std::string folder = s.options.out + "/" + date_text(d.day) + "/" + batch::switch_stem(p.sw);
        for (const char* name : {"index.html", "kz.htm", "kz_k.htm", "kz.txt"}) {
            if (platform::path_kind((folder + "/" + name).c_str()) != platform::kPathFile) return false;
        }
        std::string differs;
        if (recorded_puzzle(s.options.out, d.day, p, differs) != Recorded::kAgrees) return false;
        for (std::size_t k = 0; k < std::size(kImageFiles); ++k) {
            const std::string image = folder + "/images/" + kImageFiles[k];
            std::string bytes;
            if (platform::path_kind(image.c_str()) != platform::kPathFile || !platform::read_file(image.c_str(), bytes) ||
                bytes != s.image_bytes[k]) {
                return false;
            }
        }
    }
    return true;
}

// The site's one copy of the images, which the puzzle folders link to.
bool put_images(Site& s) {
    const std::string dir = s.options.out + "/images";
    s.image_bytes.clear();
    for (const char* name : kImageFiles) {
        std::string have, want;
        if (!platform::read_file((s.images + "/" + name).c_str(), want)) return false;
        s.image_bytes.push_back(want);
        if (platform::read_file((dir + "/" + name).c_str(), have) && have == want) continue;
        if (!platform::make_directories(dir.c_str()) || !replace_file(dir, name, want)) return false;
    }
    return true;
}

// Whether files can be made in DIR: a temporary is made there and removed.
bool writable(const std::string& out) {
    const std::string probe = out + "/" + kTemporaryPrefix + "probe";
    const bool made = platform::write_file(probe.c_str(), "", 0);
    platform::remove_tree(probe.c_str());
    return made;
}

}  // namespace

int run_kzsite(int argc, const char* const* argv, const char* source_images) {
    Site s;
    std::string error;
    const ParseResult parsed = parse_site_options(argc, argv, s.options, error);
    if (parsed == ParseResult::kHelp) {
        const std::string usage = site_usage();
        platform::output_write(usage.data(), usage.size());
        return 0;
    }
    if (parsed == ParseResult::kVersion) {
        const std::string text = version_line("kzsite");
        platform::output_write(text.data(), text.size());
        return 0;
    }
    if (parsed == ParseResult::kError) return fail_setup(error);
    SiteOptions& o = s.options;
    if (!o.have_from) {
        int y = 0, m = 0, d = 0;
        if (!platform::local_date(y, m, d)) return fail_setup("cannot read today's date; give --from YYYY-MM-DD");
        o.from = day_number(y, m, d);
    }
    // A date folder and the manifest name a date by four digits of year.
    if (o.from + o.days - 1 > kLastDay) {
        return fail_setup(std::to_string(o.days) + " dates from " + date_text(o.from) + " go past " + date_text(kLastDay) +
                          ", the last date a site can hold");
    }
    s.images = find_images(platform::executable_path(), source_images);
    if (s.images.empty()) return fail_setup("cannot find the images folder (share/kzgen/images beside the program, or the source tree)");

    // The manifest is read before anything is touched, so that a bad one
    // changes nothing; again once the lock is held, for the run's use.
    bool exists = false;
    if (!read_manifest(o.out, s.manifest, exists, error) || !settle(s, exists, error)) return fail_setup(error);
    if (!platform::make_directories(o.out.c_str())) return fail_setup("cannot create the directory " + o.out);
    const int locked = platform::lock_directory(o.out.c_str());
    if (locked == 1) return fail_setup("cannot write in the directory " + o.out);
    if (locked == 2) return fail_setup("another kzsite is writing in " + o.out);
    s.manifest = Manifest{};
    if (!read_manifest(o.out, s.manifest, exists, error) || !settle(s, exists, error)) return fail_setup(error);
    remove_stale_temporaries(o.out);
    if (!writable(o.out) || !put_images(s)) return fail_setup("cannot write in the directory " + o.out);

    // The dates to write: the run's dates not yet whole in the site, and
    // with --force every date of the manifest too.
    std::set<DayNumber> days;
    std::set<DayNumber> listed;
    for (const ManifestDate& d : s.manifest.dates) {
        listed.insert(d.day);
        if (o.force || !date_folder_whole(s, d)) {
            days.insert(d.day);
            s.remade.insert(d.day);
        }
    }
    for (int i = 0; i < o.days; ++i) {
        if (listed.count(o.from + i) == 0) days.insert(o.from + i);
    }
    s.days.assign(days.begin(), days.end());
    s.total = static_cast<int>(s.days.size());

    // The makers' first work: the manifest's seconds being made again, then
    // as many seconds per level as there are new dates, level by level.
    const std::size_t levels = s.manifest.levels.size();
    s.slots.resize(levels);
    s.planned.assign(levels, -1);
    for (const ManifestDate& d : s.manifest.dates) {
        for (std::size_t k = 0; k < levels; ++k) s.planned[k] = std::max(s.planned[k], d.puzzles[k].second);
        if (s.remade.count(d.day) == 0) continue;
        for (std::size_t k = 0; k < levels; ++k) s.work.emplace_back(static_cast<int>(k), d.puzzles[k].second);
    }
    const int fresh = s.total - static_cast<int>(s.remade.size());
    if (fresh > 0) {
        const int ahead = fresh + fresh / 50 + 1;
        for (int i = 0; i < ahead; ++i) {
            for (std::size_t k = 0; k < levels; ++k) {
                if (s.planned[k] + 1 < batch::kSecondsPerDay) s.work.emplace_back(static_cast<int>(k), ++s.planned[k]);
            }
        }
    }

    const int jobs = o.jobs > 0 ? o.jobs : platform::processor_count();
    s.progress = !o.quiet && platform::error_is_terminal();
    s.start = Clock::now();
    platform::block_stop_signals();
    share_attempts(jobs);
    std::vector<std::thread> threads;
    // The writer first, waiting until the makers are started: whether any
    // is decides how it takes its puzzles.
    const bool writer_thread = start_threads(threads, 1, [&s] { writer(s); }) == 1;
    const int makers = writer_thread ? start_threads(threads, jobs, [&s] { maker(s); }) : 0;
    if (makers < jobs) {
        if (makers == 0) {
            share_attempts(1);
        } else {
            withdraw_sharing_threads(jobs - makers);
        }
        say_error(s, "only " + std::to_string(makers) + " of " + std::to_string(jobs) + " threads could be started; " +
                         (makers > 0 ? "they make" : "one makes") + " every puzzle");
    }
    auto shown = Clock::now() - std::chrono::seconds(1);
    s.listed = Clock::now();
    const auto watch = [&](int milliseconds) {
        if (const int sig = platform::wait_stop_signal(milliseconds)) stop(s, sig, threads);
        list_dates_made(s);
        if (s.progress && Clock::now() - shown >= std::chrono::milliseconds(250)) {
            show_progress(s);
            shown = Clock::now();
        }
    };
    {
        const std::lock_guard<std::mutex> hold(s.work_lock);
        s.makers = makers;
        s.started = true;
    }
    s.work_added.notify_all();
    if (!writer_thread) {
        s.between_puzzles = [&] { watch(0); };
        writer(s);
    }
    while (!s.writer_done.load()) watch(50);
    for (std::thread& t : threads) t.join();
    share_attempts(1);
    s.errors.clear();

    int status = s.status;
    if (!write_site_files(s)) {
        say_error(s, "cannot write the manifest and pages in " + o.out);
        status = 1;
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - s.start).count();
    char elapsed_text[32];
    std::snprintf(elapsed_text, sizeof elapsed_text, "%.1f", elapsed);
    const std::string summary = "kzsite " + joined(s.manifest.levels) + ": " + std::to_string(s.written.load()) + " of " +
                                std::to_string(s.total) + " dates written, " + std::to_string(s.manifest.dates.size()) +
                                " in the site; " + std::to_string(std::max(makers, 1)) + " workers, " + elapsed_text + " s; " + o.out +
                                "/index.html\n";
    platform::output_write(summary.data(), summary.size());
    // A stop that came during the last writes ends the run all the same,
    // now that the site is whole.
    if (const int sig = platform::wait_stop_signal(0)) {
        say_error(s, "stopped by signal " + std::to_string(sig) + " once the site in " + o.out + " was written");
        platform::end_by_signal(sig);
    }
    return status;
}

}  // namespace kz::site
