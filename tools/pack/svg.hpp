#pragma once
#include <filesystem>

#include "tools/pack/art.hpp"

namespace tobarin::pack {

// An SVG document drawn by librsvg into a box of width x height pixels: scaled to fit, its
// aspect kept and centred (the document's own preserveAspectRatio). Throws with the file named
// when it cannot be read or drawn.
Image render_svg(const std::filesystem::path& file, int width, int height);
inline Image render_svg(const std::filesystem::path& file, int size) { return render_svg(file, size, size); }

}  // namespace tobarin::pack
