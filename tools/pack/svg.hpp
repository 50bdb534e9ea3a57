#pragma once
#include <filesystem>
#include <string_view>

#include "tools/pack/art.hpp"

namespace tobarin::pack {

// An SVG document drawn by librsvg into a box of width x height pixels: scaled to fit, its
// aspect kept and centred (the document's own preserveAspectRatio). `stylesheet` is CSS laid over
// the document's own attributes (e.g. "#eyes_open{display:none}" or a group's transform), so
// one document can give several frames. Throws with the file named when it cannot be read or drawn.
Image render_svg(const std::filesystem::path& file, int width, int height, std::string_view stylesheet = {});
inline Image render_svg(const std::filesystem::path& file, int size) { return render_svg(file, size, size); }

}  // namespace tobarin::pack
