// Placeholder until the scans of this family are written.
#include "techniques/techniques.h"

namespace kz {

int locked_column() { return 0; }
int locked_row() { return 0; }
int locked_box() { return 0; }
int locked_main_diagonal() { return 0; }
int locked_anti_diagonal() { return 0; }

}  // namespace kz
