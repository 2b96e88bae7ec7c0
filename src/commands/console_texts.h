// The command line and every console text of the driver.
#pragma once

#include "generate/generator.h"

namespace kz {

void read_switch(Generator& gen, int argc, const char* const* argv);
void show_usage(bool long_form);
void show_banner(Generator& gen);

// Console output of a UTF-8 text: UTF-8 on a UTF-8 terminal, CP932 bytes
// everywhere else.
void print_text(const char* utf8);
void print_attempt_counter(int attempt);
void print_success();
void print_failure();
// The files of an accepted puzzle could not be written.
void print_cannot_write();

}  // namespace kz
