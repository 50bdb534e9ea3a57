/*
 * Converts clip references between scene JSON and loaded clips, going by asset path.
 */
#include "engine/audio/clip_codec.hpp"
#include "engine/core/asset_codec.hpp"

#include "engine/core/resources.hpp"

namespace engine {

void FieldCodec<std::shared_ptr<audio::Clip>>::read(const Json& j, std::shared_ptr<audio::Clip>& out,
                                                    ReadContext& ctx) {
  read_asset_path(j, out, ctx, kind, "clip", "is missing or not a readable sound file");
}

Json FieldCodec<std::shared_ptr<audio::Clip>>::write(const std::shared_ptr<audio::Clip>& clip) {
  if (!clip) return nullptr;
  // A clip made in code has no path, so its name is written instead.
  return clip->path().empty() ? clip->name() : clip->path();
}

}  // namespace engine
