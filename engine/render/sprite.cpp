/*
 * Turns asset paths into textures and sprites, and sprite fields into scene data and back. A
 * sprite starts out covering its whole texture with default pivot and scale, and an optional JSON
 * description then overrides single values. Loaders report failure by returning null, so callers
 * must expect it.
 */
#include "engine/render/sprite.hpp"
#include "engine/core/asset_codec.hpp"

#include <nlohmann/json.hpp>

#include "engine/render/log.hpp"
#include "engine/core/resources.hpp"

namespace engine::render {

std::shared_ptr<Sprite> Sprite::from_texture(std::shared_ptr<Texture> texture, float pixels_per_unit, Vec2 pivot) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  // The size is read before the texture is moved away on the next line, which leaves the parameter
  // null.
  s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  s->pivot = pivot;
  s->pixels_per_unit = pixels_per_unit > 0 ? pixels_per_unit : 100;
  return s;
}

namespace {

bool ends_with(const std::string& s, std::string_view suffix) {
  // The length test comes first, since the unsigned subtraction would wrap around for a string
  // shorter than the suffix.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Applies the optional keys of a sprite description.
void apply_description(Sprite& s, const Json& d, const std::string& path) {
  if (d.contains("rect")) {
    const Json& r = d["rect"];
    if (!r.is_array() || r.size() != 4) throw SceneDataError(path + ": rect must be [x, y, w, h]");
    s.rect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
  }
  if (d.contains("pivot")) {
    const Json& p = d["pivot"];
    if (!p.is_array() || p.size() != 2) throw SceneDataError(path + ": pivot must be [x, y]");
    s.pivot = {p[0].get<float>(), p[1].get<float>()};
  }
  if (d.contains("pixels_per_unit")) s.pixels_per_unit = d["pixels_per_unit"].get<float>();
  // Runs after the description is applied because world_size() divides by this value: 0 or -5 in
  // the file becomes 100.
  if (s.pixels_per_unit <= 0) s.pixels_per_unit = 100;
}

std::shared_ptr<Sprite> load_sprite(Resources& r, const std::string& path) {
  // Broken JSON, a value of the wrong type or a missing "texture" key throws; the error is logged
  // with the path and the sprite comes back null.
  try {
    if (ends_with(path, ".json")) {
      auto text = r.read_text(path);
      if (!text) return nullptr;
      const Json d = Json::parse(*text);
      const std::string tex_path = d.at("texture").get<std::string>();
      auto tex = r.load<Texture>(tex_path);
      if (!tex) {
        log::error("sprite " + path + ": missing texture " + tex_path);
        return nullptr;
      }
      auto s = Sprite::from_texture(tex);
      apply_description(*s, d, path);
      // The sprite keeps the path it was asked for, not its texture's, because that is the text
      // written to scene data.
      s->path = path;
      return s;
    }
    auto tex = r.load<Texture>(path);
    if (!tex) return nullptr;
    auto s = Sprite::from_texture(tex);
    // The side file is optional: without it the sprite keeps the whole picture and the defaults.
    if (auto meta = r.read_text(path + ".json")) apply_description(*s, Json::parse(*meta), path + ".json");
    s->path = path;
    return s;
  } catch (const std::exception& e) {
    log::error("sprite " + path + ": " + e.what());
    return nullptr;
  }
}

}  // namespace

void install_loaders(Resources& resources) {
  resources.set_loader<Texture>([](Resources& r, const std::string& path) -> std::shared_ptr<Texture> {
    auto bytes = r.read_bytes(path);
    // Unreadable bytes return null without a log line here; only bytes that fail to decode are
    // reported.
    if (!bytes) return nullptr;
    auto t = Texture::decode(*bytes);
    if (!t) log::error("texture " + path + ": not a picture");
    return t;
  });
  resources.set_loader<Sprite>(load_sprite);
}

}  // namespace engine::render

namespace engine {

void FieldCodec<std::shared_ptr<render::Sprite>>::read(const Json& j, std::shared_ptr<render::Sprite>& out,
                                                        ReadContext& ctx) {
  read_asset_path(j, out, ctx, kind, "sprite", "not found", false);
}

Json FieldCodec<std::shared_ptr<render::Sprite>>::write(const std::shared_ptr<render::Sprite>& v) {
  // No sprite is written as JSON null, while one made in code without a path is written as empty
  // text.
  if (!v) return nullptr;
  return v->path;
}

void FieldCodec<std::shared_ptr<render::Texture>>::read(const Json& j, std::shared_ptr<render::Texture>& out,
                                                         ReadContext& ctx) {
  read_asset_path(j, out, ctx, kind, "texture", "not found", false);
}

Json FieldCodec<std::shared_ptr<render::Texture>>::write(const std::shared_ptr<render::Texture>& v) {
  if (!v) return nullptr;
  return Json::array({v->width(), v->height()});
}

}  // namespace engine
