/*
 * Fills each folder's images directory with hard links where it can and with fresh copies
 * otherwise. load must have succeeded first, since place compares every link with the bytes load
 * read. published is called once the folder has its final name; it takes the bit mask place
 * returned and makes those copies the link sources of later folders.
 */
#include "batch/folder_images.h"

#include "platform/dirs.h"

namespace kz::batch {

bool FolderImages::load(const std::string& images) {
    for (std::size_t i = 0; i < kCount; ++i) {
        if (!platform::read_file((images + "/" + kImageFiles[i]).c_str(), bytes_[i])) return false;
    }
    return true;
}

bool FolderImages::place(const std::string& dir, unsigned& copied) {
    copied = 0;
    const std::string target = dir + "/images";
    if (!platform::make_directories(target.c_str())) return false;
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::string to = target + "/" + kImageFiles[i];
        std::string from;
        {
            // The lock covers only the reading of the path, so threads that place images at once
            // do not wait for each other's file work.
            const std::lock_guard<std::mutex> hold(lock_);
            from = source_[i];
        }
        bool linked = false;
        if (!from.empty() && platform::link_file(from.c_str(), to.c_str())) {
            // A published image that someone has changed since (or put a
            // symbolic link in place of) is changed in every folder linked
            // to it: this folder does not join them.
            std::string there;
            linked = platform::path_kind(to.c_str()) == platform::kPathFile && platform::read_file(to.c_str(), there) &&
                     there == bytes_[i];
            // A rejected link is removed before the copy is written, since writing to a linked
            // file could change the published one as well.
            if (!linked && !platform::remove_tree(to.c_str())) return false;
        }
        if (!linked) {
            if (!platform::write_file(to.c_str(), bytes_[i].data(), bytes_[i].size())) return false;
            copied |= 1u << i;
        }
    }
    return true;
}

void FolderImages::published(const std::string& folder, unsigned copied) {
    const std::lock_guard<std::mutex> hold(lock_);
    for (std::size_t i = 0; i < kCount; ++i) {
        if ((copied & (1u << i)) != 0) source_[i] = folder + "/images/" + kImageFiles[i];
    }
}

}  // namespace kz::batch
