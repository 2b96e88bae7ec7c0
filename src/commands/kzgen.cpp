// kzgen: composes one number-place puzzle per run and writes it as a
// playable page (kz.htm), an answer page (kz_k.htm) and a text grid (kz.txt).
#include "commands/kzgen_run.h"
#include "generate/attempt_loop.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    kz::platform::startup();
    const int status = kz::run_kzgen(argc, argv);
    kz::platform::exit_process(status);
}
