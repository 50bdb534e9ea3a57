#include "engine/audio/clip_codec.hpp"

#include "engine/core/resources.hpp"

namespace engine {

void FieldCodec<std::shared_ptr<audio::Clip>>::read(const Json& j, std::shared_ptr<audio::Clip>& out,
                                                    ReadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) field_type_error(kind, j);
  const auto path = j.get<std::string>();
  if (path.empty()) {
    out = nullptr;
    return;
  }
  if (!ctx.resources) throw SceneDataError("clip '" + path + "': no resource store to load it from");
  auto clip = ctx.resources->load<audio::Clip>(path);
  if (!clip) throw SceneDataError("clip '" + path + "' is missing or not a readable sound file");
  out = std::move(clip);
}

Json FieldCodec<std::shared_ptr<audio::Clip>>::write(const std::shared_ptr<audio::Clip>& clip) {
  if (!clip) return nullptr;
  return clip->path().empty() ? clip->name() : clip->path();
}

}  // namespace engine
