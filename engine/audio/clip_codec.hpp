#pragma once
#include <memory>

#include "engine/audio/clip.hpp"
#include "engine/core/field_codec_fwd.hpp"

namespace engine {

// Scene data names a clip by its asset path ("Sound/BtnSnd.ogg") or null for none.
// A path that does not load is a SceneDataError.
template <>
struct FieldCodec<std::shared_ptr<audio::Clip>> {
  static constexpr const char* kind = "clip";
  static void read(const Json& j, std::shared_ptr<audio::Clip>& out, ReadContext& ctx);
  static Json write(const std::shared_ptr<audio::Clip>& clip);
};

}  // namespace engine
