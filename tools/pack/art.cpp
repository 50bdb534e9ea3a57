/*
 * Turns JSON sprite descriptions into RGBA images on the CPU. A render starts from a transparent
 * canvas and composites the layers in list order, so later ones cover earlier ones. Shapes are
 * evaluated per pixel as signed distances that become edge coverage, while glyphs and SVG files
 * are first made into images and then placed by inverse mapping; both routes end in the same blend
 * step. Fonts are opened on first use and kept until the renderer is destroyed. The contact sheet
 * uses the same renderer for its labels.
 */
#include "tools/pack/art.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/resources.hpp"
#include "tools/pack/svg.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace tobarin::pack {
namespace {

using nlohmann::json;

// An Image (RGBA bytes) of an SDL surface; frees the surface.
Image take_surface(SDL_Surface* raw) {
  // On a little-endian machine this packed format lies in memory as R, G, B, A, the byte order
  // Image uses.
  SDL_Surface* surf = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  if (!surf) throw std::runtime_error(std::string("surface conversion: ") + SDL_GetError());
  Image img(surf->w, surf->h);
  SDL_LockSurface(surf);
  // Rows are copied one at a time because the surface's pitch may be larger than width * 4, while
  // Image has no padding.
  for (int y = 0; y < surf->h; ++y)
    std::memcpy(img.at(0, y), static_cast<std::uint8_t*>(surf->pixels) + y * surf->pitch,
                static_cast<std::size_t>(surf->w) * 4);
  SDL_UnlockSurface(surf);
  SDL_FreeSurface(surf);
  return img;
}

struct Rgba {
  float r, g, b, a;
};

// The highest byte is red and the lowest alpha: 0xFF800040 gives about (1, 0.5, 0, 0.25).
Rgba rgba_of(std::uint32_t c) {
  return {static_cast<float>((c >> 24) & 0xFF) / 255.f, static_cast<float>((c >> 16) & 0xFF) / 255.f,
          static_cast<float>((c >> 8) & 0xFF) / 255.f, static_cast<float>(c & 0xFF) / 255.f};
}

// Source-over with straight alpha; `cover` scales the source alpha.
void blend(std::uint8_t* d, Rgba s, float cover) {
  const float sa = s.a * std::clamp(cover, 0.f, 1.f);
  // Leaving here also keeps the division below valid, since `oa` is at least `sa`.
  if (sa <= 0) return;
  const float da = static_cast<float>(d[3]) / 255.f;
  // Half-transparent white over opaque black has sa = 0.5 and da = 1, so oa = 1 and each colour
  // channel becomes 0.5, stored as 128.
  const float oa = sa + da * (1 - sa);
  auto ch = [&](int i, float sc) {
    const float dc = static_cast<float>(d[i]) / 255.f;
    const float oc = (sc * sa + dc * da * (1 - sa)) / oa;
    d[i] = static_cast<std::uint8_t>(std::lround(std::clamp(oc, 0.f, 1.f) * 255.f));
  };
  ch(0, s.r);
  ch(1, s.g);
  ch(2, s.b);
  d[3] = static_cast<std::uint8_t>(std::lround(oa * 255.f));
}

Rgba sample(const Image& img, float x, float y) {
  // Bilinear on premultiplied values.
  x -= 0.5f;
  y -= 0.5f;
  // After the half-pixel shift whole numbers are pixel centres, so 3.5 reads pixel 3 alone. Floor
  // matters left of the first centre: -0.3 must give pixel -1 with fraction 0.7, where a plain
  // cast would give 0.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  float acc[4] = {0, 0, 0, 0};
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const int px = x0 + i, py = y0 + j;
      // Neighbours outside the image count as transparent, which gives rotated images soft edges.
      if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
      const float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
      const std::uint8_t* p = img.at(px, py);
      const float a = static_cast<float>(p[3]) / 255.f;
      // Weighting by alpha keeps the colour stored in transparent pixels from bleeding into
      // visible edges.
      for (int k = 0; k < 3; ++k) acc[k] += w * a * static_cast<float>(p[k]) / 255.f;
      acc[3] += w * a;
    }
  // The colour is divided by alpha to make it straight again, so nearly zero alpha has to leave
  // first.
  if (acc[3] <= 1e-6f) return {0, 0, 0, 0};
  return {acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]};
}

// Draws `src` centred at (cx, cy), scaled and rotated.
void draw_image(Image& dst, const Image& src, float cx, float cy, float scale, float degrees) {
  const float rad = degrees * std::numbers::pi_v<float> / 180.f;
  const float c = std::cos(rad), s = std::sin(rad);
  const float hw = static_cast<float>(src.width) * scale / 2, hh = static_cast<float>(src.height) * scale / 2;
  // Half the diagonal covers the image at every rotation; the extra 2 leaves room for the softened
  // edge.
  const float reach = std::sqrt(hw * hw + hh * hh) + 2;
  // Clipping to the canvas crops what hangs over its border and keeps at() within the buffer.
  const int x0 = std::max(0, static_cast<int>(cx - reach)), x1 = std::min(dst.width, static_cast<int>(cx + reach) + 1);
  const int y0 = std::max(0, static_cast<int>(cy - reach)), y1 = std::min(dst.height, static_cast<int>(cy + reach) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      // Each destination pixel is turned and scaled back into the source, so the result has no
      // holes. With y pointing down, positive degrees turn the image clockwise. `scale` must not
      // be zero.
      const float ux = (c * dx + s * dy) / scale + static_cast<float>(src.width) / 2;
      const float uy = (-s * dx + c * dy) / scale + static_cast<float>(src.height) / 2;
      const Rgba p = sample(src, ux, uy);
      blend(dst.at(x, y), p, 1.f);
    }
}

// As in the other closed shapes below, the distance is negative inside, zero on the edge and
// positive outside.
float sd_circle(float x, float y, float r) { return std::sqrt(x * x + y * y) - r; }

// The radius is limited to the shorter half side. With hw = 100, hh = 50 and r = 24, the point
// (110, 0) gives qx = 34 and qy = -26, so the result is 34 - 24 = 10; the centre gives -26 - 24 =
// -50.
float sd_round_rect(float x, float y, float hw, float hh, float r) {
  r = std::min({r, hw, hh});
  const float qx = std::abs(x) - hw + r, qy = std::abs(y) - hh + r;
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// The size comes from the nearest edge and the sign from counting how many edges a ray towards +x
// crosses. `j` trails `i` and starts at the last vertex, which closes the outline. Neighbouring
// vertices must differ, because the squared edge length is a divisor.
float sd_polygon(float x, float y, const std::vector<std::pair<float, float>>& v) {
  float d = 1e9f;
  bool inside = false;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
    const float wx = x - v[i].first, wy = y - v[i].second;
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
    const float bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, std::sqrt(bx * bx + by * by));
    // The strict comparison on both ends counts a shared vertex only once, and it rules out
    // horizontal edges before the division by their height.
    if (((v[i].second > y) != (v[j].second > y)) &&
        (x < (v[j].first - v[i].first) * (y - v[i].second) / (v[j].second - v[i].second) + v[i].first))
      inside = !inside;
  }
  return inside ? -d : d;
}

// Distance to a polyline (round ends).
float sd_polyline(float x, float y, const std::vector<std::pair<float, float>>& v) {
  float d = 1e9f;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    const float ex = v[i + 1].first - v[i].first, ey = v[i + 1].second - v[i].second;
    const float wx = x - v[i].first, wy = y - v[i].second;
    const float len2 = ex * ex + ey * ey;
    // A repeated point makes a segment of length zero; it is measured as a single point instead of
    // dividing by zero.
    const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.f, 1.f) : 0.f;
    const float bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, std::sqrt(bx * bx + by * by));
  }
  return d;
}

std::pair<float, float> layer_center(const json& layer, const Image& canvas) {
  if (layer.contains("at")) return {layer["at"][0].get<float>(), layer["at"][1].get<float>()};
  return {static_cast<float>(canvas.width) / 2, static_cast<float>(canvas.height) / 2};
}

}  // namespace

std::uint32_t parse_color(const std::string& text) {
  if (text.size() != 7 && text.size() != 9) throw std::runtime_error("bad colour \"" + text + "\" (want #RRGGBB[AA])");
  if (text[0] != '#') throw std::runtime_error("bad colour \"" + text + "\"");
  std::uint32_t v = static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
  // Six digits get an opaque alpha byte: "#336699" becomes 0x336699FF.
  return text.size() == 7 ? (v << 8) | 0xFF : v;
}

// Defined here so that the header needs no SDL types. It owns the open fonts, keyed by whether
// they are emoji and by size and outline combined.
struct ArtRenderer::State {
  std::map<std::pair<bool, int>, TTF_Font*> fonts;
};

ArtRenderer::ArtRenderer(Fonts fonts, std::filesystem::path svg_dir)
    : fonts_(std::move(fonts)), svg_dir_(std::move(svg_dir)), state_(new State) {
  // The check lets several renderers be made without initialising the library again.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
}

ArtRenderer::~ArtRenderer() {
  for (auto& [k, f] : state_->fonts) TTF_CloseFont(f);
  delete state_;
}

Image ArtRenderer::glyphs(const std::string& text, bool emoji, float px, std::uint32_t color, float outline,
                          std::uint32_t outline_color) {
  // The emoji font has one bitmap size (109); the text font is drawn at the size asked.
  const int pt = emoji ? 109 : std::max(4, static_cast<int>(std::lround(px)));
  const int outline_px = static_cast<int>(std::lround(outline));
  // The outline is a property of an open font, so each width needs its own. Size 96 with outline 4
  // gives 96004, and the key stays unambiguous while outlines are below 1000.
  auto key = std::make_pair(emoji, pt * 1000 + outline_px);
  // A reference into the map: a new entry starts as null, and the assignment below stores the
  // opened font for later calls.
  TTF_Font*& font = state_->fonts[key];
  if (!font) {
    const auto& file = emoji ? fonts_.emoji : fonts_.text;
    font = TTF_OpenFont(file.c_str(), pt);
    if (!font) throw std::runtime_error("cannot open font " + file.string() + ": " + TTF_GetError());
    if (outline_px > 0) TTF_SetFontOutline(font, outline_px);
  }
  const Rgba c = rgba_of(color);
  SDL_Color sc{static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255), static_cast<Uint8>(c.b * 255), 255};
  // With an outline set, the result is the thickened glyph in the outline colour alone; draw_layer
  // puts the fill on top in a second call.
  if (outline_px > 0) {
    const Rgba o = rgba_of(outline_color);
    sc = {static_cast<Uint8>(o.r * 255), static_cast<Uint8>(o.g * 255), static_cast<Uint8>(o.b * 255), 255};
  }
  SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), sc);
  if (!raw) throw std::runtime_error("cannot draw \"" + text + "\": " + TTF_GetError());
  return take_surface(raw);
}

Image ArtRenderer::svg_layer(const json& layer, const Image& canvas, const std::string& frame_style) const {
  const std::string name = layer["svg"].get<std::string>();
  // Checked before joining, since an absolute name would replace svg_dir_ altogether.
  if (!engine::is_safe_relative_path(name)) throw std::runtime_error("svg \"" + name + "\" must be a relative path");
  const float size = layer.value("size", 0.f);
  // "w" and "h" win over "size", which wins over the canvas: size 64 with w 100 gives 100 by 64.
  const float w = layer.value("w", size > 0 ? size : static_cast<float>(canvas.width));
  const float h = layer.value("h", size > 0 ? size : static_cast<float>(canvas.height));
  std::string style = layer.value("style", std::string());
  // The frame's rules come last, so at equal specificity they override the layer's own.
  if (!frame_style.empty()) style += "\n" + frame_style;
  const int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
  const std::filesystem::path file = svg_dir_ / name;
  // A region takes precedence over "lines", and it needs a "view" with four numbers; at() throws
  // when one is absent.
  if (layer.contains("region")) {
    const auto& v = layer.at("view");
    const SvgView view{v.at(0).get<double>(), v.at(1).get<double>(), v.at(2).get<double>(), v.at(3).get<double>()};
    return render_svg_region(file, layer["region"].get<std::string>(), view, iw, ih, style);
  }
  if (layer.value("lines", false)) return render_svg_lines(file, iw, ih, style);
  return render_svg(file, iw, ih, style);
}

// The kind is picked in the order svg, emoji, text, shape, so a layer holding several of these
// keys draws only the first.
void ArtRenderer::draw_layer(Image& canvas, const json& layer, const std::string& frame_style) {
  const auto [cx, cy] = layer_center(layer, canvas);
  const float rotate = layer.value("rotate", 0.f);
  if (layer.contains("svg")) {
    draw_image(canvas, svg_layer(layer, canvas, frame_style), cx, cy, 1.f, rotate);
    return;
  }
  if (layer.contains("emoji")) {
    const float size = layer.value("size", 128.f);
    Image g = glyphs(layer["emoji"].get<std::string>(), true, size, 0xFFFFFFFF, 0, 0);
    // The longer side is fitted to `size`: a bitmap of 136 by 128 drawn at 68 is scaled by 0.5.
    draw_image(canvas, g, cx, cy, size / static_cast<float>(std::max(g.width, g.height)), rotate);
    return;
  }
  if (layer.contains("text")) {
    const float size = layer.value("size", 96.f);
    const std::string text = layer["text"].get<std::string>();
    const std::uint32_t color = parse_color(layer.value("color", std::string("#333333")));
    // The outline is drawn first, and the fill then covers its inside. Both are centred on the
    // same point, which keeps the border even.
    if (layer.contains("outline")) {
      const float w = layer["outline"].value("width", 4.f);
      Image o = glyphs(text, false, size, color, w, parse_color(layer["outline"].value("color", std::string("#FFFFFF"))));
      draw_image(canvas, o, cx, cy, 1.f, rotate);
    }
    Image g = glyphs(text, false, size, color, 0, 0);
    draw_image(canvas, g, cx, cy, 1.f, rotate);
    return;
  }
  const std::string shape = layer.value("shape", std::string());
  if (shape.empty()) throw std::runtime_error("layer without shape, emoji, text or svg: " + layer.dump());
  const Rgba fill = rgba_of(parse_color(layer.value("color", std::string("#FFFFFF"))));
  const float border_w = layer.contains("border") ? layer["border"].value("width", 0.f) : 0.f;
  const Rgba border = layer.contains("border") ? rgba_of(parse_color(layer["border"].value("color", std::string("#000000"))))
                                               : Rgba{0, 0, 0, 0};
  std::vector<std::pair<float, float>> star;
  std::vector<std::pair<float, float>> line;  // a path's points, relative to the layer's centre
  float line_half_width = 0;
  if (shape == "path") {
    for (const auto& p : layer.at("points")) line.emplace_back(p.at(0).get<float>(), p.at(1).get<float>());
    if (line.size() < 2) throw std::runtime_error("a path needs two points or more");
    line_half_width = layer.value("width", 10.f) / 2;
  }
  if (shape == "star") {
    const int points = layer.value("points", 5);
    const float outer = layer.value("outer", 100.f), inner = layer.value("inner", 45.f);
    // Outer and inner vertices alternate. The first angle is -90 degrees, which points up because
    // y grows downwards; five points give ten vertices 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
      const float a = std::numbers::pi_v<float> * (static_cast<float>(i) / static_cast<float>(points) - 0.5f);
      const float r = i % 2 ? inner : outer;
      star.emplace_back(r * std::cos(a), r * std::sin(a));
    }
  }
  // The angle is negated because the sampled point is turned back rather than the shape forward.
  // This matches the clockwise direction of draw_image.
  const float rad = -rotate * std::numbers::pi_v<float> / 180.f;
  const float cr = std::cos(rad), sr = std::sin(rad);
  enum class Kind { round, box, polygon, polyline } kind;
  // One key serves as the circle's radius and as the corner radius of a rounded box, hence the
  // different defaults.
  const float radius = layer.value("radius", shape == "circle" ? 100.f : (shape == "rect" ? 0.f : 24.f));
  const float hw = layer.value("w", 200.f) / 2, hh = layer.value("h", 100.f) / 2;
  float reach = 0;  // how far from the centre the shape can reach
  if (shape == "circle") {
    kind = Kind::round;
    reach = radius;
  } else if (shape == "rect" || shape == "rounded_rect") {
    kind = Kind::box;
    // The half diagonal bounds the box at any rotation.
    reach = std::sqrt(hw * hw + hh * hh);
  } else if (shape == "star") {
    kind = Kind::polygon;
    reach = layer.value("outer", 100.f);
  } else if (shape == "path") {
    kind = Kind::polyline;
    for (const auto& [px, py] : line) reach = std::max(reach, std::sqrt(px * px + py * py) + line_half_width);
  } else {
    throw std::runtime_error("unknown shape \"" + shape + "\"");
  }
  const float box_radius = shape == "rect" ? 0.f : radius;
  auto distance = [&](float x, float y) -> float {
    const float rx = cr * x - sr * y, ry = sr * x + cr * y;
    switch (kind) {
      case Kind::round: return sd_circle(rx, ry, radius);
      case Kind::box: return sd_round_rect(rx, ry, hw, hh, box_radius);
      case Kind::polygon: return sd_polygon(rx, ry, star);
      // Subtracting half the width turns the bare line into a stroke with round ends.
      case Kind::polyline: return sd_polyline(rx, ry, line) - line_half_width;
    }
    return 1e9f;
  };
  // Two pixels of margin hold the soft edge; the far side adds 3 because x1 and y1 are exclusive.
  const int x0 = std::max(0, static_cast<int>(cx - reach - 2)), x1 = std::min(canvas.width, static_cast<int>(cx + reach + 3));
  const int y0 = std::max(0, static_cast<int>(cy - reach - 2)), y1 = std::min(canvas.height, static_cast<int>(cy + reach + 3));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float d = distance(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
      if (d > 1.f) continue;
      // Coverage falls over one pixel across the edge: 1 at d = -0.5, 0.5 at d = 0 and 0 at d =
      // 0.5.
      const float cover = std::clamp(0.5f - d, 0.f, 1.f);
      // The whole shape is painted in the border colour, then the fill over the same shape shrunk
      // by border_w. With a border of 4, d = -2 gets no fill and d = -10 gets it fully. A
      // translucent fill therefore shows the border colour beneath it.
      if (border_w > 0) {
        blend(canvas.at(x, y), border, cover);
        blend(canvas.at(x, y), fill, std::clamp(0.5f - (d + border_w), 0.f, 1.f));
      } else {
        blend(canvas.at(x, y), fill, cover);
      }
    }
}

Image ArtRenderer::render(const json& sprite, const std::string& frame_style) {
  const auto size = sprite.at("size");
  Image canvas(size.at(0).get<int>(), size.at(1).get<int>());
  if (canvas.width <= 0 || canvas.height <= 0 || canvas.width > 4096 || canvas.height > 4096)
    throw std::runtime_error("sprite size out of range");
  for (const auto& layer : sprite.at("layers")) draw_layer(canvas, layer, frame_style);
  return canvas;
}

// Parts moved or scaled past the edge are cropped, since the canvas does not grow. A positive `dy`
// moves the image down.
Image ArtRenderer::transformed(const Image& src, float degrees, float scale, float dy) {
  Image out(src.width, src.height);
  draw_image(out, src, static_cast<float>(src.width) / 2, static_cast<float>(src.height) / 2 + dy, scale, degrees);
  return out;
}

void write_png(const Image& image, const std::filesystem::path& file) {
  // The surface borrows the image's pixels without copying, so the image must outlive it; freeing
  // the surface leaves them alone. The cast is needed because SDL takes a non-const pointer.
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surf) throw std::runtime_error(std::string("surface: ") + SDL_GetError());
  std::filesystem::create_directories(file.parent_path());
  // Writing beside the target and renaming afterwards keeps a failed save from leaving half a
  // picture under the final name.
  const auto tmp = file.string() + ".tmp";
  const int rc = IMG_SavePNG(surf, tmp.c_str());
  SDL_FreeSurface(surf);
  if (rc != 0) throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
  std::filesystem::rename(tmp, file);
}

Image read_png(const std::filesystem::path& file) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) throw std::runtime_error("cannot read " + file.string() + ": " + IMG_GetError());
  return take_surface(raw);
}

Image contact_sheet(const std::vector<std::pair<std::string, Image>>& items, ArtRenderer& renderer, int cell) {
  const int columns = 6;
  // Rounds up, so 7 items take 2 rows, and an empty list still gives a sheet of one row.
  const int rows = std::max(1, static_cast<int>((items.size() + columns - 1) / columns));
  Image sheet(columns * cell, rows * (cell + 28));
  for (auto& px : sheet.rgba) px = 0;
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) {
      // A checkerboard of 16-pixel squares makes the transparent parts of the art visible.
      const bool dark = ((x / 16) + (y / 16)) % 2;
      std::uint8_t* p = sheet.at(x, y);
      p[0] = p[1] = p[2] = dark ? 200 : 230;
      p[3] = 255;
    }
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& [label, img] = items[i];
    const float cx = static_cast<float>((static_cast<int>(i) % columns) * cell + cell / 2);
    const float cy = static_cast<float>((static_cast<int>(i) / columns) * (cell + 28) + cell / 2);
    // Leaves 4 pixels free on each side. The limit of 1 below keeps small images at their own
    // size: in a cell of 128, a 256-pixel image is scaled by 120/256, a 32-pixel one not at all.
    const float scale = static_cast<float>(cell - 8) / static_cast<float>(std::max(img.width, img.height));
    draw_image(sheet, img, cx, cy, std::min(scale, 1.f), 0);
    // Only the part after the last slash is shown. Without a slash, npos + 1 wraps to 0 and the
    // whole label remains.
    const std::string name = label.substr(label.rfind('/') + 1);
    Image label_img = renderer.render(json{{"size", {cell, 24}}, {"layers", {{{"text", name}, {"size", 16}, {"color", "#222222"}}}}});
    // The label strip is 24 high, so a centre 12 below the cell puts its top at the cell's bottom
    // edge.
    draw_image(sheet, label_img, cx, cy + static_cast<float>(cell) / 2 + 12, 1.f, 0);
  }
  return sheet;
}

}  // namespace tobarin::pack
