/*
 * Describes VideoPlayer to the type registry, so that its settings can be read and written, and
 * its playback calls made, by name. "url", "loop" and "time" go through accessor pairs, while
 * "play_on_enable" is a plain member and is bound directly. Writing "time" seeks.
 */
#include "engine/video/register_types.hpp"

#include <string>
#include <utility>

#include "engine/core/registry.hpp"
#include "engine/video/video_player.hpp"

namespace engine::video {

void register_types(TypeRegistry& registry) {
  registry.add<VideoPlayer>("VideoPlayer")
      .property<std::string>("url", [](VideoPlayer& p) { return p.url(); },
                             [](VideoPlayer& p, std::string v) { p.set_url(std::move(v)); })
      .field("play_on_enable", &VideoPlayer::play_on_enable)
      .property<bool>("loop", [](VideoPlayer& p) { return p.is_looping(); },
                      [](VideoPlayer& p, bool v) { p.set_looping(v); })
      .property<double>("time", [](VideoPlayer& p) { return p.time(); },
                        [](VideoPlayer& p, double v) { p.set_time(v); })
      .method("prepare", &VideoPlayer::prepare)
      .method("play", &VideoPlayer::play)
      .method("pause", &VideoPlayer::pause)
      .method("stop", &VideoPlayer::stop);
}

}  // namespace engine::video
