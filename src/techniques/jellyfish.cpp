// Placeholder until the scans of this family are written.
#include "techniques/techniques.h"

namespace kz {

int jellyfish_row() { return 0; }
int jellyfish_column() { return 0; }

}  // namespace kz
