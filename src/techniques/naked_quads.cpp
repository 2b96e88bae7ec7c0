// Placeholder until the scans of this family are written.
#include "techniques/techniques.h"

namespace kz {

int naked_quad_column() { return 0; }
int naked_quad_row() { return 0; }

}  // namespace kz
