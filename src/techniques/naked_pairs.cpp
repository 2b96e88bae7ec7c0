// Placeholder until the scans of this family are written.
#include "techniques/techniques.h"

namespace kz {

int naked_pair_column() { return 0; }
int naked_pair_row() { return 0; }
int naked_pair_box() { return 0; }
int naked_pair_main_diagonal() { return 0; }
int naked_pair_anti_diagonal() { return 0; }

}  // namespace kz
