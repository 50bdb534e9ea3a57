#pragma once
// Font files found through fontconfig, as the desktop finds them.
#include <string>

namespace engine::render::detail {

// Weights on fontconfig's scale.
inline constexpr int kRegularWeight = 80;
inline constexpr int kBoldWeight = 200;

// The file of an installed font of `family` at `weight`; empty when none is installed.
std::string font_file(const char* family, int weight);

}  // namespace engine::render::detail
