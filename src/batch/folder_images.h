// The images beside every folder's pages.  A day of folders holds the same
// four images tens of thousands of times, so each folder's images are hard
// links to the images of a folder published before it: every folder still
// holds real files (a copy of one folder alone, cp -r or rsync, publishes
// as it stands) while the disk holds the bytes about once.  Where a link
// cannot be made (a file system without links, a file with as many links
// as it can have), the folder gets copies, and later folders link to those.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>

#include "output/page_images.h"

namespace kz::batch {

class FolderImages {
public:
    // Reads the images of the folder `images`; false when one cannot be read.
    bool load(const std::string& images);

    // Puts the images into `dir`/images, each linked to the same image of a
    // published folder when its bytes are still the right ones, else copied;
    // `copied` gets bit i set for kImageFiles[i] copied.  False on any error.
    bool place(const std::string& dir, unsigned& copied);

    // The folder `place` wrote (under a temporary name) is published as
    // `folder`: the images it holds as copies are the ones later folders
    // link to.
    void published(const std::string& folder, unsigned copied);

private:
    static constexpr std::size_t kCount = sizeof kImageFiles / sizeof kImageFiles[0];
    std::string bytes_[kCount];
    std::mutex lock_;
    std::string source_[kCount];  // under lock_: a published file of the image, or ""
};

}  // namespace kz::batch
