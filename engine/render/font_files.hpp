#pragma once
// Font files of a family: found through fontconfig on the desktop, in the page's /fonts folder
// in the browser.
#include <string>

namespace engine::render::detail {

// Weights on fontconfig's scale.
inline constexpr int kRegularWeight = 80;
inline constexpr int kBoldWeight = 200;

// The file of an installed font of `family` at `weight`; empty when none is installed.
std::string font_file(const char* family, int weight);

}  // namespace engine::render::detail
