/*
 * Moves a clip between two sequences: the start sets "idle_1" and adds a listener, a press found
 * by update() goes through PlayMovie() to "play_1", and the listener leads back to "idle_1" when
 * that finishes.
 */
#include "game/gaf_controll.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/physics2d.hpp"
#include "engine/render/camera.hpp"

void Gaf_Controll::start() {
  clip = engine::Ref<engine::anim::ClipPlayer>(get_component<engine::anim::ClipPlayer>());
  // Without a clip player no listener is added, so listener_ stays 0, which on_destroy() takes as
  // nothing to remove.
  if (!clip) return;
  clip->set_sequence("idle_1", true);
  if (const auto& c = clip->clip()) {
    engine::log::info("sequences: " + std::to_string(c->sequences.size()));
    for (const auto& s : c->sequences) {
      engine::log::info("Start frame: " + std::to_string(s.first));
      engine::log::info("End frame: " + std::to_string(s.last));
    }
  }
  listener_ = clip->add_finished_listener([](engine::anim::ClipPlayer& player) {
    // The name check keeps the end of any other sequence from setting "idle_1" again.
    if (player.current_sequence() == "play_1") player.set_sequence("idle_1", true);
  });
}

void Gaf_Controll::on_destroy() {
  if (clip && listener_) clip->remove_finished_listener(listener_);
}

void Gaf_Controll::update() {
  if (!engine::input::pointer_went_down()) return;
  const engine::render::Camera* camera = engine::render::Camera::main();
  if (!camera) return;
  const auto hit = engine::input::raycast_from_camera(*camera, engine::input::pointer_position());
  if (hit && hit.object()->compare_tag("COLLECT")) PlayMovie();
}

void Gaf_Controll::PlayMovie() {
  if (!clip) return;
  engine::log::info(clip->current_sequence());
  // A press while "play_1" runs changes nothing, so the movie is not restarted halfway.
  if (clip->current_sequence() == "idle_1") {
    engine::log::info("click");
    clip->set_sequence("play_1", true);
  }
}
