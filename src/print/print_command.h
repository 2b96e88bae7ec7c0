// The kzprint command: puzzle books as PDF, single grids as SVG.
#pragma once

namespace kz::print {

// Runs kzprint on its command line and returns the exit status: 0 when the
// book holds every puzzle of its sources; 1 when it was written but some
// part of a source was left out (each named on standard error); 2 for a usage
// error, a source that cannot be read, no puzzle at all, or a book or SVG
// that cannot be written (no half-written file is left).
int run_kzprint(int argc, const char* const* argv);

}  // namespace kz::print
