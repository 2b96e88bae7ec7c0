// kzsite: a daily-puzzle site - a play page per date and level, today's
// page, an archive and feeds - made of kzgen's puzzles.
#include "platform/platform.h"
#include "site/site_run.h"

#ifndef KZ_SOURCE_IMAGES
#define KZ_SOURCE_IMAGES ""
#endif

int main(int argc, char** argv) {
    kz::platform::startup();
    return kz::site::run_kzsite(argc, argv, KZ_SOURCE_IMAGES);
}
