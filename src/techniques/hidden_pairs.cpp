// Placeholder until the scans of this family are written.
#include "techniques/techniques.h"

namespace kz {

int hidden_pair_column() { return 0; }
int hidden_pair_row() { return 0; }
int hidden_pair_box() { return 0; }
int hidden_pair_main_diagonal() { return 0; }
int hidden_pair_anti_diagonal() { return 0; }

}  // namespace kz
namespace kz { int match_triangle(int, int, int, int, int, int) { return 0; } }
