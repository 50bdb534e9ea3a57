#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/pack/art.hpp"

namespace tobarin::pack {

// An SVG document drawn by librsvg into a box of width x height pixels: scaled to fit, its
// aspect kept and centred (the document's own preserveAspectRatio). `stylesheet` is CSS laid over
// the document's own attributes (e.g. "#eyes_open{display:none}" or a group's transform), so
// one document can give several frames. Throws with the file named when it cannot be read or drawn.
Image render_svg(const std::filesystem::path& file, int width, int height, std::string_view stylesheet = {});
inline Image render_svg(const std::filesystem::path& file, int size) { return render_svg(file, size, size); }

// Pictures to colour: a document whose fillable regions are elements (a path, or a group whose
// children take its fill) of class "region" with an id, painted over by the elements after them.

// What the picture draws over its regions' fills (outlines, eyes, spots), the fills themselves
// left out: drawn over coloured regions it gives back the picture. (`stylesheet` as above.)
Image render_svg_lines(const std::filesystem::path& file, int width, int height, std::string_view stylesheet = {});

// A part of the document in its user units: x, y, width, height.
using SvgView = std::array<double, 4>;

// Where region `id`'s fill shows (white, its coverage as alpha; strokes left out), the part
// `view` of the document drawn into width x height. Throws when the file has no element `id`,
// when the region shows nowhere or reaches out of `view`, or when the view's aspect is not the box's.
Image render_svg_region(const std::filesystem::path& file, const std::string& id, SvgView view, int width, int height,
                        std::string_view stylesheet = {});

}  // namespace tobarin::pack
