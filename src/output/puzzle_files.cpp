// The set writer: the usual three writers, pointed at another directory.
//
// The writers name their files without a directory; while a set is written,
// text_file.cpp puts `dir` in front of each name.  The platform keeps one file
// open at a time, so sets from different threads are written one after the
// other under a lock.
#include "output/puzzle_files.h"

#include <mutex>

#include "output/answer_page.h"
#include "output/puzzle_page.h"
#include "output/text_file.h"
#include "output/text_grid.h"

namespace kz {

namespace {
std::mutex set_lock;
}

bool write_puzzle_files(const char* dir) {
    const std::lock_guard<std::mutex> hold(set_lock);
    set_output_directory(dir);
    const bool text = write_text_grid() == 0;
    const bool page = write_puzzle_page() == 0;
    const bool answer = write_answer_page() == 0;
    set_output_directory(nullptr);
    return text && page && answer;
}

}  // namespace kz
