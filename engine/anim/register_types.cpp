/*
 * Describes ClipPlayer to the type registry, so that its values and methods can be reached by
 * name. Properties go through the player's getters and setters, while fields are bound straight to
 * its members. Some properties expose live playback, and their setters look at whether the player
 * is running to pick the matching call.
 */
#include "engine/anim/register_types.hpp"

#include <memory>
#include <string>
#include <utility>

#include "engine/anim/clip_player.hpp"
#include "engine/anim/log.hpp"
#include "engine/core/registry.hpp"

namespace engine::anim {

// Writing "playing" starts or stops the player. Writing "current_sequence" passes on the present
// playing state, so a running player is told to go on and a stopped one is not. Writing 5 to
// "current_frame" calls go_to_and_play(5) while playing and go_to_and_stop(5) otherwise. Writing
// "frame_count" changes nothing and logs a warning.
void register_types(TypeRegistry& registry) {
  registry.add<ClipPlayer>("ClipPlayer")
      .property<std::shared_ptr<Clip>>(
          "clip", [](ClipPlayer& p) { return p.clip(); },
          [](ClipPlayer& p, std::shared_ptr<Clip> c) { p.set_clip(std::move(c)); })
      .property<std::string>(
          "sequence", [](ClipPlayer& p) { return p.start_sequence(); },
          [](ClipPlayer& p, std::string s) { p.set_start_sequence(std::move(s)); })
      .field("loop", &ClipPlayer::loop)
      .field("play_on_start", &ClipPlayer::play_on_start)
      .field("speed", &ClipPlayer::speed)
      .property<Color>(
          "tint", [](ClipPlayer& p) { return p.tint(); }, [](ClipPlayer& p, Color c) { p.set_tint(c); })
      .field("on_finished", &ClipPlayer::on_finished)
      .property<bool>(
          "playing", [](ClipPlayer& p) { return p.is_playing(); },
          [](ClipPlayer& p, bool on) { on ? p.play() : p.stop(); })
      .property<std::string>(
          "current_sequence", [](ClipPlayer& p) { return p.current_sequence(); },
          [](ClipPlayer& p, std::string s) { p.set_sequence(s, p.is_playing()); })
      .property<int>(
          "current_frame", [](ClipPlayer& p) { return p.current_frame(); },
          [](ClipPlayer& p, int f) { p.is_playing() ? p.go_to_and_play(f) : p.go_to_and_stop(f); })
      .property<int>(
          "frame_count", [](ClipPlayer& p) { return p.frame_count(); },
          [](ClipPlayer& p, int) { log::warning(p.to_string() + ": frame_count is read-only"); })
      .method("play", &ClipPlayer::play)
      .method("stop", &ClipPlayer::stop)
      .method("set_sequence", &ClipPlayer::set_sequence)
      .method("go_to_and_stop", &ClipPlayer::go_to_and_stop)
      .method("go_to_and_play", &ClipPlayer::go_to_and_play)
      .method("is_playing", &ClipPlayer::is_playing)
      .method("current_sequence", &ClipPlayer::current_sequence)
      .method("current_frame", &ClipPlayer::current_frame)
      .method("frame_count", &ClipPlayer::frame_count)
      .method("to_string", &ClipPlayer::to_string);
}

}  // namespace engine::anim
