#pragma once
#include <memory>
#include <string>

#include "engine/core/field_codec_fwd.hpp"
#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace engine {
class Resources;
}

namespace engine::render {

// A region of a texture with a pivot, drawn at `pixels_per_unit` texture pixels per world unit.
struct Sprite {
  std::string path;                // asset path it was loaded from ("" for made in code)
  std::shared_ptr<Texture> texture;
  Rect rect;                       // texture pixels, top-left origin
  Vec2 pivot{0.5f, 0.5f};          // 0..1 of the rect, (0,0) = bottom-left
  float pixels_per_unit = 100;

  // Size in world units.
  Vec2 world_size() const { return {rect.w / pixels_per_unit, rect.h / pixels_per_unit}; }

  // A sprite covering a whole texture.
  static std::shared_ptr<Sprite> from_texture(std::shared_ptr<Texture> texture, float pixels_per_unit = 100,
                                              Vec2 pivot = {0.5f, 0.5f});
};

// Asset loaders for Resources: Texture and Sprite from a picture path ("art/cat.png"). A sprite
// may instead be described by a JSON file ("art/cat_head.sprite.json":
// {"texture": "art/cat.png", "rect": [x,y,w,h], "pivot": [0.5,0.5], "pixels_per_unit": 100}),
// and a picture may have such a file next to it ("art/cat.png.json") to set pivot and scale.
void install_loaders(Resources& resources);

}  // namespace engine::render

namespace engine {

// Sprite fields in scene data: the asset path as text, or null.
template <>
struct FieldCodec<std::shared_ptr<render::Sprite>> {
  static constexpr const char* kind = "sprite";
  static void read(const Json& j, std::shared_ptr<render::Sprite>& out, ReadContext& ctx);
  static Json write(const std::shared_ptr<render::Sprite>& v);
};

template <>
struct FieldCodec<std::shared_ptr<render::Texture>> {
  static constexpr const char* kind = "texture";
  static void read(const Json& j, std::shared_ptr<render::Texture>& out, ReadContext& ctx);
  static Json write(const std::shared_ptr<render::Texture>& v);
};

}  // namespace engine
