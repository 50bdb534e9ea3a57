/*
 * Draws SVG files into images: the whole picture, its lines without the region fills, or one
 * region as a white mask. Each drawing loads the file with a stylesheet, renders it through Cairo
 * and stays premultiplied until the final image is made. Lines and regions cannot be asked for
 * directly, so they are worked out from two drawings that differ only in the colour of region
 * fills.
 */
#include "tools/pack/svg.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tobarin::pack {
namespace {

struct GObjectUnref {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDestroy {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Handle = std::unique_ptr<RsvgHandle, GObjectUnref>;

// Takes ownership of the error and frees it, so call it once per error; the text is copied out
// first.
std::string take_message(GError* error) {
  std::string text = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

// Cairo's pixels: premultiplied ARGB in native-endian words.
struct Premultiplied {
  int width = 0, height = 0;
  std::vector<std::uint32_t> px;
  unsigned alpha(std::size_t i) const { return px[i] >> 24; }
  // Green stands for all three colours where two drawings are compared: the fills that differ are
  // pure black or white, so each channel changes alike.
  unsigned green(std::size_t i) const { return (px[i] >> 8) & 0xFF; }
};

// The ids a stylesheet's selectors name ("eyes_open" in "#eyes_open, #arm{display:none}"), not
// colours in its declarations; comments are skipped.
std::vector<std::string> selector_ids(std::string_view css) {
  std::vector<std::string> ids;
  int depth = 0;
  for (std::size_t i = 0; i < css.size(); ++i) {
    const char c = css[i];
    if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
      const std::size_t end = css.find("*/", i + 2);
      if (end == std::string_view::npos) break;
      // Stops on the closing slash, and the loop's own step moves past it. A comment that never
      // ends finishes the scan.
      i = end + 1;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      // A stray closing brace must not take the depth below 0, or the ids after it would be
      // missed.
      depth = std::max(0, depth - 1);
    } else if (c == '#' && depth == 0) {
      std::size_t j = i + 1;
      while (j < css.size() && (std::isalnum(static_cast<unsigned char>(css[j])) || css[j] == '_' || css[j] == '-')) ++j;
      if (j > i + 1) ids.emplace_back(css.substr(i + 1, j - i - 1));
      i = j - 1;
    }
  }
  return ids;
}

// Loads the file and applies the stylesheet, if there is one. The ids are checked on the loaded
// document, so a style for a part the picture lacks is an error here and not a wrong picture
// later.
Handle open(const std::filesystem::path& file, std::string_view css = {}) {
  GError* error = nullptr;
  Handle handle(rsvg_handle_new_from_file(file.c_str(), &error));
  if (!handle) throw std::runtime_error("cannot read " + file.string() + ": " + take_message(error));
  if (!css.empty() &&
      !rsvg_handle_set_stylesheet(handle.get(), reinterpret_cast<const guint8*>(css.data()), css.size(), &error))
    throw std::runtime_error("bad style for " + file.string() + ": " + take_message(error));
  // A misspelt part would leave the frame silently unchanged.
  for (const std::string& id : selector_ids(css))
    if (!rsvg_handle_has_sub(handle.get(), ("#" + id).c_str()))
      throw std::runtime_error("the style names #" + id + ", which " + file.string() + " does not have");
  return handle;
}

void check_box(const std::filesystem::path& file, int width, int height) {
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
    throw std::runtime_error(file.string() + ": SVG size out of range");
}

// The viewport is where the whole document lands, in pixels, and may reach beyond the surface;
// what falls outside is cut off. Region views rely on this to zoom into a part.
Premultiplied draw(RsvgHandle* handle, const std::filesystem::path& file, int width, int height, const RsvgRectangle& viewport) {
  std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  std::unique_ptr<cairo_t, ContextDestroy> cr(cairo_create(surface.get()));
  GError* error = nullptr;
  if (!rsvg_handle_render_document(handle, cr.get(), &viewport, &error))
    throw std::runtime_error("cannot draw " + file.string() + ": " + take_message(error));
  // Cairo may still hold back drawing, so it is flushed before the pixels are read directly.
  cairo_surface_flush(surface.get());
  Premultiplied out{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  // Rows may be padded, so they are found by the stride and copied one at a time into a buffer
  // without gaps.
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    std::copy(row, row + width, out.px.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  return out;
}

Premultiplied draw_fitted(const std::filesystem::path& file, std::string_view css, int width, int height) {
  check_box(file, width, height);
  Handle handle = open(file, css);
  return draw(handle.get(), file, width, height, {0, 0, static_cast<double>(width), static_cast<double>(height)});
}

// Divides each colour by its alpha and reorders the word into R, G, B, A bytes. With alpha 128 a
// stored 64 becomes (64 * 255 + 64) / 128 = 128.
Image straight(const Premultiplied& p) {
  Image out(p.width, p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t v = p.px[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)];
      const unsigned a = v >> 24;
      std::uint8_t* d = out.at(x, y);
      d[3] = static_cast<std::uint8_t>(a);
      // A fully transparent pixel has no colour to recover, and the division below would be by
      // zero.
      if (a == 0) continue;
      auto unpremultiply = [a](unsigned c) { return static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a)); };
      d[0] = unpremultiply((v >> 16) & 0xFF);
      d[1] = unpremultiply((v >> 8) & 0xFF);
      d[2] = unpremultiply(v & 0xFF);
    }
  return out;
}

// The document's viewBox, which region views are given in.
RsvgRectangle view_box(RsvgHandle* handle, const std::filesystem::path& file) {
  gboolean has_w = false, has_h = false, has_box = false;
  RsvgLength w{}, h{};
  RsvgRectangle box{};
  rsvg_handle_get_intrinsic_dimensions(handle, &has_w, &w, &has_h, &h, &has_box, &box);
  if (!has_box || box.width <= 0 || box.height <= 0) throw std::runtime_error(file.string() + ": a picture to colour needs a viewBox");
  return box;
}

// Region ids go into a style sheet: plain names only.
void check_id(const std::filesystem::path& file, const std::string& id) {
  // The empty id is refused separately, since all_of is true for an empty string.
  const bool plain = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
  if (!plain) throw std::runtime_error(file.string() + ": region id \"" + id + "\" must be letters, digits, _ or -");
}

// The coverage of `id`'s fill that shows, in the document's part `view` drawn at `scale`.
std::vector<std::uint8_t> region_coverage(const std::filesystem::path& file, const std::string& id, std::string_view style,
                                          const RsvgRectangle& box, SvgView view, double scale, int width, int height) {
  // Strokes are removed so that outlines take nothing from the coverage. With the other regions
  // black in both drawings, only this one differs; its id selector outranks .region, though both
  // are !important.
  const std::string base = std::string(style) + "\n* { stroke: none !important } .region { fill: #000000 !important }";
  // Puts the view's corner at pixel 0,0. With a box from 0 and 400 wide, a view from 100 and scale
  // 2, the document starts at -200 and is 800 wide, so unit 100 falls on pixel 0.
  const RsvgRectangle viewport{(box.x - view[0]) * scale, (box.y - view[1]) * scale, box.width * scale, box.height * scale};
  Handle off = open(file, base), on = open(file, base + " #" + id + " { fill: #FFFFFF !important }");
  const Premultiplied a = draw(on.get(), file, width, height, viewport);
  const Premultiplied b = draw(off.get(), file, width, height, viewport);
  std::vector<std::uint8_t> out(a.px.size());
  // Shapes that cover the region look the same in both drawings and cancel out. A pixel half
  // covered by the region gives about 128 - 0 = 128.
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::uint8_t>(a.green(i) > b.green(i) ? a.green(i) - b.green(i) : 0);
  return out;
}

}  // namespace

Image render_svg(const std::filesystem::path& file, int width, int height, std::string_view stylesheet) {
  return straight(draw_fitted(file, stylesheet, width, height));
}

// Gives the picture with its .region fills made transparent, so colour can be laid underneath.
// Other fills and the strokes stay as drawn.
Image render_svg_lines(const std::filesystem::path& file, int width, int height, std::string_view stylesheet) {
  // Drawn once over white fills and once over black: what differs is fill showing through.
  const std::string style(stylesheet);
  const Premultiplied white = draw_fitted(file, style + "\n.region { fill: #FFFFFF !important }", width, height);
  Premultiplied lines = draw_fitted(file, style + "\n.region { fill: #000000 !important }", width, height);
  for (std::size_t i = 0; i < lines.px.size(); ++i) {
    // Bare fill is 255 over white and 0 over black, so all of it shows through and alpha becomes
    // 0. An opaque line is equal in both and keeps 255; a line covering half a pixel of fill ends
    // near 128.
    const unsigned through = white.green(i) > lines.green(i) ? white.green(i) - lines.green(i) : 0;
    const unsigned a = white.alpha(i) > through ? white.alpha(i) - through : 0;
    const std::uint32_t v = lines.px[i];
    // Colours come from the black drawing, where the fill adds nothing to them. The cap at the new
    // alpha keeps the pixel validly premultiplied despite rounding.
    auto channel = [a](std::uint32_t c) { return std::min<std::uint32_t>(c & 0xFF, a); };
    lines.px[i] = (a << 24) | (channel(v >> 16) << 16) | (channel(v >> 8) << 8) | channel(v);
  }
  return straight(lines);
}

// Checks the request first, then draws twice over: the whole document at low scale to prove that
// the region is visible and inside its view, and the view itself at sprite size for the result.
Image render_svg_region(const std::filesystem::path& file, const std::string& id, SvgView view, int width, int height,
                        std::string_view stylesheet) {
  check_box(file, width, height);
  // Has to come before the id is used in a selector: a comma or brace in it would change the rule.
  check_id(file, id);
  Handle handle = open(file);
  if (!rsvg_handle_has_sub(handle.get(), ("#" + id).c_str())) throw std::runtime_error(file.string() + ": no region \"" + id + "\"");
  const RsvgRectangle box = view_box(handle.get(), file);
  if (view[2] <= 0 || view[3] <= 0) throw std::runtime_error(file.string() + ": region \"" + id + "\": empty view");
  const double scale = width / view[2];
  // One scale serves both directions, so the shapes must agree within a pixel. A view of 100 x 50
  // at width 201 needs a height of 100.5: 100 passes, 102 does not.
  if (std::abs(view[3] * scale - height) > 1.0)
    throw std::runtime_error(file.string() + ": region \"" + id + "\": the view's aspect is not the sprite's");

  // The whole document at one pixel a unit: the region shows, and only inside its view.
  const int bw = static_cast<int>(std::ceil(box.width)), bh = static_cast<int>(std::ceil(box.height));
  // One pixel a unit also means the viewBox itself may be no more than 4096 units on a side.
  check_box(file, bw, bh);
  const auto whole = region_coverage(file, id, stylesheet, box, {box.x, box.y, box.width, box.height}, 1.0, bw, bh);
  bool shows = false;
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) {
      // Very faint coverage is ignored, so a trace of it neither proves that the region shows nor
      // puts it outside the view.
      if (whole[static_cast<std::size_t>(y) * static_cast<std::size_t>(bw) + static_cast<std::size_t>(x)] <= 8) continue;
      shows = true;
      const double ux = box.x + x, uy = box.y + y;
      // A pixel that touches the view's border still passes. For a view from 10 to 60, the columns
      // at 9 and 60 are allowed, those at 8 and 61 are not.
      if (ux + 1 < view[0] || uy + 1 < view[1] || ux > view[0] + view[2] || uy > view[1] + view[3])
        throw std::runtime_error(file.string() + ": region \"" + id + "\" reaches out of its view");
    }
  // Also reached when the stylesheet hides the region or other shapes cover it completely.
  if (!shows) throw std::runtime_error(file.string() + ": region \"" + id + "\" shows nowhere");

  const auto coverage = region_coverage(file, id, stylesheet, box, view, scale, width, height);
  Image out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* d = out.at(x, y);
      // White everywhere, even where alpha is 0, with the shape held in alpha alone: multiplying
      // by a colour then tints the region without dark edges.
      d[0] = d[1] = d[2] = 255;
      d[3] = coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
  return out;
}

}  // namespace tobarin::pack
