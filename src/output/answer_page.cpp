// Placeholder until the page is written.
#include "output/answer_page.h"

namespace kz {

int write_answer_page() { return 1; }

}  // namespace kz
