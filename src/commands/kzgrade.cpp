// kzgrade: grades number-place puzzles from a file (or standard input) by
// kzgen's solving ladder.  See man/kzgrade.1.
#include "grade/grade_command.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    kz::platform::startup();
    const int status = kz::run_kzgrade(argc, argv);
    kz::platform::exit_process(status);
}
