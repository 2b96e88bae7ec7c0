// Placeholder until the page is written.
#include "output/puzzle_page.h"

namespace kz {

int write_puzzle_page() { return 1; }

}  // namespace kz
