// Placeholder until the scans of this family are written.
#include "techniques/techniques.h"

namespace kz {

int xy_wing_line() { return 0; }
int xy_wing_box_column() { return 0; }
int xy_wing_box_row() { return 0; }

}  // namespace kz
