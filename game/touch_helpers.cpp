/*
 * Implements three touch components. Touch3D_Controll passes collider presses to registered
 * handlers; Gaf_Controll switches a clip between "idle_1" and "play_1" on a press; TouchMask sets
 * an image's alpha threshold for hits. Each looks up its component on its own object first, and
 * most later steps do nothing if that failed.
 */
#include "game/touch_helpers.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/input/physics2d.hpp"
#include "engine/render/camera.hpp"

void Touch3D_Controll::awake() {
  collider = engine::Ref<engine::input::Collider2D>(get_component<engine::input::Collider2D>());
}

int Touch3D_Controll::add_eventClick(Handler handler) {
  const int id = next_handler_++;
  eventClick_.emplace_back(id, std::move(handler));
  return id;
}

void Touch3D_Controll::remove_eventClick(int id) {
  // An unknown id matches nothing and leaves the list as it is.
  std::erase_if(eventClick_, [id](const auto& entry) { return entry.first == id; });
}

void Touch3D_Controll::ToggleInteraction() {
  if (collider) collider->set_enabled(!collider->enabled());
}

void Touch3D_Controll::SetInteractionState(bool state) {
  if (collider) collider->set_enabled(state);
}

void Touch3D_Controll::on_mouse_down() {
  if (engine::Runtime::current().time().scale == 0.0f) return;
  // The copy keeps the loop valid if a handler changes the list; such changes count from the next
  // press.
  const auto handlers = eventClick_;
  for (const auto& [id, handler] : handlers)
    if (handler) handler(*this);
}

void Gaf_Controll::start() {
  clip = engine::Ref<engine::anim::ClipPlayer>(get_component<engine::anim::ClipPlayer>());
  if (!clip) return;
  clip->set_sequence("idle_1", true);
  if (const auto& c = clip->clip()) {
    engine::log::info("sequences: " + std::to_string(c->sequences.size()));
    for (const auto& s : c->sequences) {
      engine::log::info("Start frame: " + std::to_string(s.first));
      engine::log::info("End frame: " + std::to_string(s.last));
    }
  }
  // Returning to "idle_1" makes the clip ready for another press, as PlayMovie starts only from
  // there.
  listener_ = clip->add_finished_listener([this](engine::anim::ClipPlayer& player) {
    if (player.current_sequence() == "play_1") player.set_sequence("idle_1", true);
  });
}

void Gaf_Controll::on_destroy() {
  if (clip && listener_) clip->remove_finished_listener(listener_);
}

void Gaf_Controll::update() {
  // Leaves before the camera lookup and raycast, so these run only in frames with a new press.
  if (!engine::input::pointer_went_down()) return;
  const engine::render::Camera* camera = engine::render::Camera::main();
  if (!camera) return;
  const auto hit = engine::input::raycast_from_camera(*camera, engine::input::pointer_position());
  if (hit && hit.object()->compare_tag("COLLECT")) PlayMovie();
}

void Gaf_Controll::PlayMovie() {
  if (!clip) return;
  engine::log::info(clip->current_sequence());
  // A press while "play_1" runs is ignored, so the movie is not restarted halfway.
  if (clip->current_sequence() == "idle_1") {
    engine::log::info("click");
    clip->set_sequence("play_1", true);
  }
}

void TouchMask::awake() { theButton = engine::Ref<engine::ui::Image>(get_component<engine::ui::Image>()); }

void TouchMask::start() {
  if (theButton) theButton->alpha_hit_test_minimum_threshold = 0.5f;
}

void TouchMask::Test() { engine::log::info("Click"); }
