// The command line and every console text of the driver.
#pragma once

namespace kz {

void read_switch(int argc, const char* const* argv);
void show_usage(bool long_form);
void show_banner();

// Console output of a UTF-8 text as CP932 bytes.
void print_text(const char* utf8);
void print_attempt_counter(int attempt);
void print_success();
void print_failure();

}  // namespace kz
