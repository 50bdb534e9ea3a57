/*
 * Runs one target object from its waiting look to its finished one. Reset shows the waiting
 * picture with a blinking highlight, and OnEvent, called by the page, swaps the picture and starts
 * the clips. A finishing clip comes back through Clip_Callback, which leads, at once or after a
 * delay, to the page's OnEndEvent and so to the next stage.
 */
#include "games/game_11/game_11_item.hpp"

#include "engine/tween/tween.hpp"
#include "game/stage_lists.hpp"
#include "games/game_11/game_11_p02.hpp"

namespace tw = engine::tween;

void vemo_b_kor_game_11_item::awake() {
  for (const auto& clip : m_Clip)
    if (clip) listeners_.push_back(clip->add_finished_listener([this](engine::anim::ClipPlayer& c) { Clip_Callback(&c); }));
}

void vemo_b_kor_game_11_item::on_destroy() {
  for (std::size_t i = 0; i < listeners_.size() && i < m_Clip.size(); ++i)
    if (m_Clip[i]) m_Clip[i]->remove_finished_listener(listeners_[i]);
}

void vemo_b_kor_game_11_item::Reset() {
  show_sprite(m_Image.get(), at_value(m_Sprite, 0));
  for (const auto& clip : m_Clip)
    if (clip) clip->object()->set_active(false);
  if (!m_FocusImage) return;
  m_FocusImage->object()->set_active(true);
  engine::Ref<engine::ui::Image> focus(m_FocusImage.get());
  // Cancelled first so that a repeated Reset does not leave two tweens writing the same alpha. One
  // full blink takes 0.6 s, 0.3 s each way, and goes on until OnEvent cancels it.
  tw::cancel(focus->object());
  tw::value(focus->object(), 1.0f, 0.0f, 0.3f,
            [focus](float v) {
              if (focus) focus->color = {1, 1, 1, v};
            })
      .set_ease(tw::Ease::linear)
      .set_loop_ping_pong(0);
}

void vemo_b_kor_game_11_item::OnEvent() {
  // Rearms EndEvent, which reports once per run.
  m_IsFlag = false;
  show_sprite(m_Image.get(), at_value(m_Sprite, 1));
  if (m_Clip.size() > 1) {
    for (const auto& clip : m_Clip) {
      if (!clip) continue;
      clip->object()->set_active(true);
      clip->set_sequence("play_1", true);
    }
  } else if (auto* clip = at(m_Clip, 0)) {
    clip->object()->set_active(true);
    clip->go_to_and_play(clip->current_sequence_frames().first);
  }
  if (!m_FocusImage) return;
  tw::cancel(m_FocusImage->object());
  m_FocusImage->object()->set_active(false);
  engine::Ref<engine::ui::Image> focus(m_FocusImage.get());
  tw::value(focus->object(), focus->color.a, 1.0f, 0.1f, [focus](float v) {
    if (focus) focus->color = {1, 1, 1, v};
  });
}

void vemo_b_kor_game_11_item::Clip_Callback(engine::anim::ClipPlayer* clip) {
  if (!clip || !clip->is_playing()) return;
  if (m_Clip.size() > 1) {
    clip->set_sequence("idle_1", true);
    // Each clip that finishes asks for the end 3 s later; with two clips EndEvent is reached
    // twice, and m_IsFlag lets the first call through.
    invoke("EndEvent", 3.0, [this] { EndEvent(); });
    return;
  }
  clip->go_to_and_stop(clip->current_sequence_frames().last);
  const std::string& name = object()->name();
  // These two hold their last frame for one more second. The others report at once, and unless
  // this was the last stage that call resets and hides this very item before it returns, so the
  // clip has to be stopped beforehand.
  if (name == "Item_0" || name == "Item_1")
    invoke("EndEvent", 1.0, [this] { EndEvent(); });
  else if (master)
    master->OnEndEvent();
}

void vemo_b_kor_game_11_item::EndEvent() {
  if (m_IsFlag) return;
  m_IsFlag = true;
  if (master) master->OnEndEvent();
}
