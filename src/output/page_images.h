// The images the pages refer to: where the program finds them, and a copy of
// them beside a puzzle's pages so that its folder can be published as it is.
#pragma once

#include <string>

namespace kz {

// The image files the pages refer to, in their folder `images/`.
inline constexpr const char* kImageFiles[] = {"back.gif", "nan1.bmp", "nan2.bmp", "modoru.gif"};

// The images folder for the pages: PREFIX/share/kzgen/images when the program
// at `executable` is installed as PREFIX/bin/NAME and that folder holds the
// images, else `source_images` (the source tree's folder, for a program run
// from its build folder); "" when neither holds them.
std::string find_images(const std::string& executable, const char* source_images);

// Copies the images of folder `images` into `dir`/images.  False on any error.
bool copy_images(const std::string& images, const std::string& dir);

}  // namespace kz
