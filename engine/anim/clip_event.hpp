#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/field_codec_fwd.hpp"
#include "engine/core/ref.hpp"

namespace engine::anim {

class ClipPlayer;

// A handler bound in scene data to a player's finished notification:
//   {"target": {"ref": 7}, "method": "Clip_Callback"}
// The method takes no argument or one: the player (a component reference).
struct ClipEvent {
  Ref<Component> target;
  std::string method;
  // Calls the handler; logs and returns false when it is gone or fails.
  bool invoke(ClipPlayer& player) const;
};

}  // namespace engine::anim

namespace engine {

template <>
struct FieldCodec<anim::ClipEvent> {
  static constexpr const char* kind = "animation event";
  static void read(const Json& j, anim::ClipEvent& out, ReadContext& ctx);
  static Json write(const anim::ClipEvent& e);
};

}  // namespace engine
