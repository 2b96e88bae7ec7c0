// Placeholder until the scans of this family are written.
#include "techniques/techniques.h"

namespace kz {

int xy_wing_main_diagonal() { return 0; }
int xy_wing_anti_diagonal() { return 0; }

}  // namespace kz
