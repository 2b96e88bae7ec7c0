#pragma once
// The release every command names in its --version line and every man page
// in its title line; the date is the release's, one for all the pages.
#include <string_view>

namespace kz {

inline constexpr std::string_view kVersion = "1.1.0";
inline constexpr std::string_view kReleaseDate = "2026-12-25";

}  // namespace kz
