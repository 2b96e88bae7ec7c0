// Placeholder until the scans of this family are written.
#include "techniques/techniques.h"

namespace kz {

int xyz_wing_row() { return 0; }
int xyz_wing_column() { return 0; }

}  // namespace kz
