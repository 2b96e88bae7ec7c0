// The play page's style and script, embedded from play.css and play.js by
// the build (play_assets.cpp.in).
#pragma once

namespace kz::site {

extern const char* const kPlayCss;
extern const char* const kPlayJs;

}  // namespace kz::site
