// kzbatch: the puzzles of many seconds at once, each in its own folder with
// its pages and images, and an overview page of them all.
#include "batch/batch_run.h"
#include "platform/platform.h"

#ifndef KZ_SOURCE_IMAGES
#define KZ_SOURCE_IMAGES ""
#endif

int main(int argc, char** argv) {
    kz::platform::startup();
    return kz::batch::run_kzbatch(argc, argv, KZ_SOURCE_IMAGES);
}
