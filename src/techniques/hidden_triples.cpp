// Placeholder until the scans of this family are written.
#include "techniques/techniques.h"

namespace kz {

int hidden_triple_column() { return 0; }
int hidden_triple_row() { return 0; }
int hidden_triple_box() { return 0; }
int hidden_triple_main_diagonal() { return 0; }
int hidden_triple_anti_diagonal() { return 0; }

}  // namespace kz
