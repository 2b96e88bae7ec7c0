// kzgrade: grades number-place puzzles from a file (or standard input) by
// kzgen's solving ladder; see man/kzgrade.1.
//
// The solutions are counted first, exactly; a puzzle without exactly one is
// not solved and grades "-".  Each other puzzle is solved once as kzgen's
// guess type with no target level
// (ordinary, or diagonal with --diagonal): singles and the technique ladder,
// then the bivalue trial when that is stuck.  The grade is the hardest
// technique level used when the ladder finishes it (singles when none was
// needed), guess when the trial does, none otherwise.
#include "grade/grade_command.h"
#include "platform/platform.h"

#ifndef KZ_SOURCE_IMAGES
#define KZ_SOURCE_IMAGES ""
#endif

int main(int argc, char** argv) {
    kz::platform::startup();
    const int status = kz::run_kzgrade(argc, argv, KZ_SOURCE_IMAGES);
    kz::platform::exit_process(status);
}
