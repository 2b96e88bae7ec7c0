/*
 * Picks the first folder that holds every file of kImageFiles, the installed one before the source
 * tree's, and copies those files into the images subfolder of a given folder.
 */
#include "output/page_images.h"

#include "platform/dirs.h"

namespace kz {

namespace {

bool holds_images(const std::string& dir) {
    for (const char* name : kImageFiles) {
        if (platform::path_kind((dir + "/" + name).c_str()) != platform::kPathFile) return false;
    }
    return true;
}

}  // namespace

std::string find_images(const std::string& executable, const char* source_images) {
    // PREFIX/bin/NAME -> PREFIX/share/kzgen/images, taken apart by name.
    const std::size_t slash = executable.rfind('/');
    // For /usr/bin/kzgen the slashes are at 8 and 4, leaving /usr. With slash 0, slash - 1 would
    // wrap around and find that same slash again.
    const std::size_t parent = slash == std::string::npos || slash == 0 ? std::string::npos : executable.rfind('/', slash - 1);
    if (parent != std::string::npos) {
        const std::string installed = executable.substr(0, parent) + "/share/kzgen/images";
        if (holds_images(installed)) return installed;
    }
    if (source_images != nullptr && *source_images != '\0' && holds_images(source_images)) return source_images;
    return "";
}

bool copy_images(const std::string& images, const std::string& dir) {
    const std::string target = dir + "/images";
    if (!platform::make_directories(target.c_str())) return false;
    for (const char* name : kImageFiles) {
        // The first failure ends the copying; files already copied stay in the target.
        if (!platform::copy_file((images + "/" + name).c_str(), (target + "/" + name).c_str())) return false;
    }
    return true;
}

}  // namespace kz
