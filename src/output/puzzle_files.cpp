// A directory holds either the earlier set of files or the new one, never a
// mix: a puzzle page whose "Ans" opened another puzzle's answer would be
// corrupt output.  Each writer leaves its file under a temporary name; the
// set is put in place only when all three are complete.
#include "output/puzzle_files.h"

#include <mutex>

#include "output/answer_page.h"
#include "output/puzzle_page.h"
#include "output/text_grid.h"
#include "platform/platform.h"

namespace kz {

namespace {
// The platform keeps one set in progress (its temporary names are what the
// signal handlers remove), so threads that write puzzles take turns.
std::mutex set_in_progress;
}  // namespace

FileResult write_puzzle_files(const PublishedPuzzle& puzzle, const char* dir) {
    const std::lock_guard<std::mutex> one_set_at_a_time(set_in_progress);
    FileResult result = write_text_grid(puzzle, dir);
    if (result == FileResult::kWritten) result = write_puzzle_page(puzzle, dir);
    if (result == FileResult::kWritten) result = write_answer_page(puzzle, dir);
    if (result != FileResult::kWritten) {
        platform::file_set_discard();
        return result;
    }
    return platform::file_set_commit() == 0 ? FileResult::kWritten : FileResult::kNotWritten;
}

}  // namespace kz
