// Placeholder until the scans of this family are written.
#include "techniques/techniques.h"

namespace kz {

int diagonal_pair_cross() { return 0; }
int diagonal_pair_line() { return 0; }

}  // namespace kz
