// kzprint: number-place puzzle books as PDF (and single grids as SVG) from
// kzsite and kzbatch folders and from files of puzzle lines; see man/kzprint.1.
#include "platform/platform.h"
#include "print/print_command.h"

int main(int argc, char** argv) {
    kz::platform::startup();
    const int status = kz::print::run_kzprint(argc, argv);
    kz::platform::exit_process(status);
}
