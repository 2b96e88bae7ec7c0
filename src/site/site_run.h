// The work of kzsite: a site of one puzzle per date and level.
#pragma once

namespace kz::site {

// Runs kzsite on its command line; returns the exit status: 0 when the site
// is written, 1 when a date's folder, a page or the manifest could not be
// written (or a level ran out of seconds), 2 for a bad command line, an
// output directory that cannot be used or written in, or a manifest that
// cannot be read or is damaged.  A stop signal ends the process by that
// signal once the whole dates are listed.
// `source_images` is the images folder of the source tree, used when the
// program does not run from an installation.
int run_kzsite(int argc, const char* const* argv, const char* source_images);

}  // namespace kz::site
