/*
 * Plays one animal per stage: Initialize draws which of two pieces is right and dresses both,
 * OnEvent locks the page and reveals the animal, and the base loop sets up the next stage after
 * the success narration. StageContent picks the entry from the per-animal lists, so these must
 * share one index order. m_fTime and m_IsCheckInteractive steer the idle hint, which repeats the
 * narration and the focus effect.
 */
#include "games/game_01/game_01_p02.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/tween.hpp"
#include "game/stage_lists.hpp"
#include "games/game_01/game_01_item.hpp"

void vemo_b_kor_game_01_p02::Initialize() {
  m_IsLock = false;
  m_IsCheckInteractive = true;
  const int c = StageContent();
  if (m_BoxUI) show_sprite(m_BoxUI.get(), at_value(m_Boxs, c));
  for (const auto& animal : m_AnimalClip)
    if (animal) animal->set_active(false);
  m_iCorrectIndex = engine::Random::global().range(0, 2);
  engine::log::info("correct index " + std::to_string(m_iCorrectIndex) + " stage " + std::to_string(m_iStage));
  if (auto* item = at(m_Item, 0)) item->SetAnswer(m_iCorrectIndex == 0);
  if (auto* item = at(m_Item, 1)) item->SetAnswer(m_iCorrectIndex == 1);
  // Content 0 takes ears, 1 eyes and any other value noses.
  const std::vector<SpriteRef>& wrong = c == 0 ? m_WrongEars : c == 1 ? m_WrongEyes : m_WrongNoses;
  for (int i = 0; i < static_cast<int>(m_Frames.size()); ++i)
    if (auto* frame = at(m_Frames, i)) frame->set_active(i == c);
  const SpriteRef wrong_part = at_value(wrong, engine::Random::global().range(0, 2));
  const SpriteRef right_part = at_value(m_CorrectImages, c);
  // The two images stand for positions, not for right and wrong. With m_iCorrectIndex 1,
  // m_CorrectImage gets the wrong part and m_WrongImage the right one, matching item 1 as the
  // answer.
  show_sprite(m_CorrectImage.get(), m_iCorrectIndex == 1 ? wrong_part : right_part);
  show_sprite(m_WrongImage.get(), m_iCorrectIndex == 1 ? right_part : wrong_part);
  if (m_CorrectImage) m_CorrectImage->object()->set_active(true);
  if (m_WrongImage) m_WrongImage->object()->set_active(true);
  if (m_BoxUI) m_BoxUI->object()->set_active(true);
  if (EffectYoYo* glow = at(yoYo, m_iCorrectIndex)) {
    if (auto* image = glow->get_component<engine::ui::Image>()) show_sprite(image, at_value(m_EffectSprites, c));
    glow->object()->set_active(true);
    glow->ResetEffect(true);
  }
  CallNarration("Nar_01", [this] {
    // Idle time restarts here, so seconds spent on the narration do not bring the hint early.
    m_fTime = 0;
    m_IsCheckInteractive = true;
  });
  if (EffectYoYo* mark = at(m_FocusEffect, c)) mark->ResetEffect(true);
}

void vemo_b_kor_game_01_p02::OnEvent() {
  if (Audio_Controller* table = SoundTable()) table->NaSndStop();
  m_fTime = 0;
  for (const auto& item : m_Item)
    if (item) item->UnActive();
  m_IsCheckInteractive = false;
  m_IsLock = true;
  SucceedThenEndEvent("Nar_Success");
  // EndEvent has yet to move m_iStage, so this is still the solved stage.
  const int c = StageContent();
  if (auto* frame = at(m_Frames, c)) frame->set_active(false);
  if (auto* animal = at(m_AnimalClip, c)) animal->set_active(true);
  PlayStarBurst();
}

void vemo_b_kor_game_01_p02::CloseFocusEffect() {
  engine::log::info("CloseFocusEffect");
  // Cancels tweens everywhere, not just this mark's, so EndEvent has to reach it before Initialize
  // starts the next stage's effects.
  engine::tween::cancel_all();
  // After the last stage m_iStage equals m_iMaxStage, 3, and no mark is left to restore.
  if (m_iStage < m_iMaxStage) {
    if (EffectYoYo* mark = at(m_FocusEffect, StageContent()))
      if (auto* image = mark->get_component<engine::ui::Image>()) image->color = {1, 1, 1, 1};
  }
}

void vemo_b_kor_game_01_p02::ResetEffect() {
  if (Audio_Controller* table = SoundTable()) table->NaSndStop();
  CloseFocusEffect();
  m_fTime = 0;
  m_IsCheckInteractive = true;
}

void vemo_b_kor_game_01_p02::ShowNoticeEffect() {
  Narrate("Nar_01");
  if (EffectYoYo* mark = at(m_FocusEffect, StageContent())) mark->ResetEffect(true);
}

void vemo_b_kor_game_01_p02::HidePlayObjects() {
  for (const auto& animal : m_AnimalClip)
    if (animal) animal->set_active(false);
  if (m_BoxUI) m_BoxUI->object()->set_active(false);
}
