// Placeholder until the scans of this family are written.
#include "techniques/techniques.h"

namespace kz {

int swordfish_row() { return 0; }
int swordfish_column() { return 0; }
int swordfish_row_triple() { return 0; }
int swordfish_column_triple() { return 0; }

}  // namespace kz
