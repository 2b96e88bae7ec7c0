// Placeholder until the scans of this family are written.
#include "techniques/techniques.h"

namespace kz {

int x_wing_row() { return 0; }
int x_wing_column() { return 0; }

}  // namespace kz
