#include "tools/pack/svg.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>
#include <stdexcept>
#include <string>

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

std::string take_message(GError* error) {
  std::string text = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

}  // namespace

Image render_svg(const std::filesystem::path& file, int width, int height, std::string_view stylesheet) {
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
    throw std::runtime_error(file.string() + ": SVG size out of range");
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, GObjectUnref> handle(rsvg_handle_new_from_file(file.c_str(), &error));
  if (!handle) throw std::runtime_error("cannot read " + file.string() + ": " + take_message(error));
  if (!stylesheet.empty() &&
      !rsvg_handle_set_stylesheet(handle.get(), reinterpret_cast<const guint8*>(stylesheet.data()), stylesheet.size(), &error))
    throw std::runtime_error("bad style for " + file.string() + ": " + take_message(error));

  std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  std::unique_ptr<cairo_t, ContextDestroy> cr(cairo_create(surface.get()));
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error))
    throw std::runtime_error("cannot draw " + file.string() + ": " + take_message(error));
  cairo_surface_flush(surface.get());

  // Cairo keeps premultiplied ARGB in native-endian words; the Image is straight RGBA bytes.
  Image out(width, height);
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      const unsigned a = p >> 24;
      std::uint8_t* d = out.at(x, y);
      d[3] = static_cast<std::uint8_t>(a);
      if (a == 0) continue;
      auto unpremultiply = [a](unsigned c) { return static_cast<std::uint8_t>((c * 255 + a / 2) / a); };
      d[0] = unpremultiply((p >> 16) & 0xFF);
      d[1] = unpremultiply((p >> 8) & 0xFF);
      d[2] = unpremultiply(p & 0xFF);
    }
  }
  return out;
}

}  // namespace tobarin::pack
