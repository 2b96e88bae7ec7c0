// The text picture of the puzzle, kz.txt.
#pragma once

namespace kz {

int write_text_grid();

}  // namespace kz
