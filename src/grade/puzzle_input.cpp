// The reading loop of puzzle files.
#include "grade/puzzle_input.h"

#include "platform/text_io.h"

namespace kz {

int read_puzzles(PuzzleReader& reader, const PuzzleTaker& take, char* reason, std::size_t reason_capacity) {
    // The part of a line that is read; longer lines are no puzzle anyway.
    static char line[kLineHeld];
    ReadPuzzle item;
    for (;;) {
        const long length = platform::text_input_line(line, sizeof line, reason, reason_capacity);
        if (length == -1) {
            reader.finish();
        } else if (length < 0) {
            return 1;
        } else {
            reader.add_line(line, length);
        }
        while (reader.next(item)) {
            if (!take(item)) return 0;
        }
        if (length == -1) return 0;
    }
}

}  // namespace kz
