// Placeholder until the scans of this family are written.
#include "techniques/techniques.h"

namespace kz {

int naked_triple_row() { return 0; }
int naked_triple_column() { return 0; }
int naked_triple_box() { return 0; }
int naked_triple_main_diagonal() { return 0; }
int naked_triple_anti_diagonal() { return 0; }

}  // namespace kz
