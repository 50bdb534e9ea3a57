/*
 * Acts as one of the two answer cards. The page fills it through Setting, ActiveBtn later shows
 * the animal and opens the button, and CheckAnswer passes a right pick on to the page or reports a
 * wrong one.
 */
#include "games/game_06/game_06_item.hpp"
#include "game/answers.hpp"

#include "engine/tween/tween.hpp"
#include "game/stage_lists.hpp"
#include "games/game_06/game_06_p02.hpp"

namespace tw = engine::tween;

namespace {

// A tint tween of the clip's picture from `from` to `to`.
tw::Tween tint(engine::anim::ClipPlayer* clip, engine::Color from, engine::Color to, float seconds) {
  engine::Ref<engine::anim::ClipPlayer> target(clip);
  return tw::value(clip->object(), from, to, seconds, [target](engine::Color c) {
    if (target) target->set_tint(c);
  });
}

}  // namespace

void vemo_b_kor_game_06_Item::Setting(int animal, bool isCorrect) {
  m_Index = animal;
  m_IsCorrectFlag = isCorrect;
  show_sprite(m_BG.get(), at_value(m_BGSprite, animal));
  for (const auto& clip : m_Animal)
    if (clip) clip->object()->set_active(false);
  // Only remembered here: its object stays inactive, as the loop left it, until ActiveBtn shows
  // it.
  m_Clip = engine::Ref<engine::anim::ClipPlayer>(at(m_Animal, animal));
  if (m_Clip) m_Clip->go_to_and_stop(0);
}

void vemo_b_kor_game_06_Item::ActiveBtn() {
  if (m_Clip) {
    m_Clip->object()->set_active(true);
    m_Clip->go_to_and_stop(0);
  }
  if (m_Btn) m_Btn->interactable = true;
}

void vemo_b_kor_game_06_Item::UnActiveBtn() {
  if (m_Btn) m_Btn->interactable = false;
}

void vemo_b_kor_game_06_Item::CheckAnswer() {
  if (m_IsCorrectFlag)
    CorrectAction();
  else
    WrongAction();
}

void vemo_b_kor_game_06_Item::CorrectAction() {
  if (m_Clip) m_Clip->go_to_and_play(0);
  if (!master) return;
  RightAnswer(master->objectManager.get());
  // Must come before OnEvent: this call turns the idle check on again, and OnEvent turns it off
  // for the end of the stage.
  master->ResetEffect(true);
  master->OnEvent();
}

void vemo_b_kor_game_06_Item::WrongAction() {
  WrongAnswer(master ? master->objectManager.get() : nullptr, object());
}

void vemo_b_kor_game_06_Item::Restore() {
  if (m_Clip) tint(m_Clip.get(), {1, 1, 1, 0}, {1, 1, 1, 1}, 1.0f);
}

void vemo_b_kor_game_06_Item::Empty() {
  if (m_Clip)
    tint(m_Clip.get(), {1, 1, 1, 1}, {1, 1, 1, 0}, 1.0f).set_ease(tw::Ease::linear).set_loop_ping_pong(1);
}

void vemo_b_kor_game_06_Item::CancelBlink() {
  if (!m_Clip) return;
  // Without the cancel a running fade would keep writing its own tint against the one started
  // below, which goes from the current tint to white without a jump.
  tw::cancel(m_Clip->object());
  tint(m_Clip.get(), m_Clip->tint(), {1, 1, 1, 1}, 0.1f);
}
