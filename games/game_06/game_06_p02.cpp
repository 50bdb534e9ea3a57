/*
 * Runs each stage of the lens game as a chain of callbacks. Initialize deals the two cards and
 * raises the lens, the end of that move calls CallRoar, and after the question and the animal's
 * sound ChangeScene opens the cards. A right card calls ResetEffect and then OnEvent, which closes
 * the stage. These steps share the idle time and its flag.
 */
#include "games/game_06/game_06_p02.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/tween.hpp"
#include "game/stage_lists.hpp"
#include "games/game_06/game_06_item.hpp"

namespace tw = engine::tween;

void vemo_b_kor_game_06_p02::on_enable() {
  StageGamePage::on_enable();
  m_iLimitStage = StageCount();
}

// Animals count from 0 and keys from 1; one digit follows the fixed zero, which is enough for the
// six animals.
std::string vemo_b_kor_game_06_p02::animal_key(int a, const char* suffix) {
  return "Fx_0" + std::to_string(a + 1) + suffix;
}

void vemo_b_kor_game_06_p02::OnReset() {
  if (m_SelectScene) m_SelectScene->set_active(false);
}

void vemo_b_kor_game_06_p02::Initialize() {
  const int a = animal();
  // The background keeps filling the page.
  if (m_BG) m_BG->set_sprite(at_value(m_BGSprite, m_iStage));
  HideStars();
  if (m_SelectScene) m_SelectScene->set_active(false);

  // An earlier stage leaves the lens at -15, so it is put back down before the tween, which starts
  // from the current position.
  if (m_MagnifyingLens) m_MagnifyingLens->transform().position = {146, -715, 0};
  show_sprite(m_AnimalImage.get(), at_value(m_AnimalSprite, a));
  if (m_MonkeyImage) m_MonkeyImage->set_active(a == 3);
  start_routine("FXDelaySndCall", FXDelaySndCall("Appear", 0.3f));
  if (m_MagnifyingLens) {
    engine::Ref<vemo_b_kor_game_06_p02> me(this);
    tw::move_local_y(m_MagnifyingLens.get(), -15, 0.5f).set_ease(tw::Ease::in_back).on_complete([me] {
      if (me) me->CallRoar();
    });
  }

  m_iWrongIndex = engine::Random::global().range(0, 3);
  vemo_b_kor_game_06_Item* first = at(m_Items, 0);
  vemo_b_kor_game_06_Item* second = at(m_Items, 1);
  // Odd animals go on card 1 and even ones on card 0, and the wrong card draws from the other
  // parity, so the two cannot match: for a = 3 and a draw of 1, card 0 gets 2 and card 1 gets 3.
  if (a % 2 == 1) {
    m_iCorrectIndex = 1;
    if (first) first->Setting(2 * m_iWrongIndex, false);
    if (second) second->Setting(a, true);
  } else {
    m_iCorrectIndex = 0;
    if (first) first->Setting(a, true);
    if (second) second->Setting(2 * m_iWrongIndex + 1, false);
  }
  if (m_MagnifyingLensInSelectScene) {
    m_MagnifyingLensInSelectScene->object()->set_active(false);
    show_sprite(m_MagnifyingLensInSelectScene.get(), at_value(m_MagnifyingLensInSelectSceneSprite, a));
  }
}

// The key is taken by value because the coroutine still uses it after the wait, when a caller's
// temporary string would be gone.
engine::Routine vemo_b_kor_game_06_p02::FXDelaySndCall(std::string key, float delay) {
  co_await engine::seconds(delay);
  PlayEffect(key);
}

void vemo_b_kor_game_06_p02::CallRoar() {
  const int a = animal();
  CallNarration("Nar_01", [this, a] {
    CallNarration(animal_key(a), [this] {
      m_fTime = 0;
      m_fBlinkTime = 0;
      m_IsCheckInteractive = true;
      ChangeScene();
    });
  });
}

void vemo_b_kor_game_06_p02::ChangeScene() {
  if (Audio_Controller* table = SoundTable()) {
    table->NaSndStop();
    table->FxSndStop();
  }
  if (m_SelectScene) m_SelectScene->set_active(true);
  if (m_MagnifyingLensInSelectScene) m_MagnifyingLensInSelectScene->object()->set_active(true);
  for (const auto& item : m_Items)
    if (item) item->ActiveBtn();
  if (auto* hint = at(m_yoyoSprite, animal())) hint->ResetEffect();
  CallNarration("Nar_02");
}

void vemo_b_kor_game_06_p02::HideHint() {
  if (auto* hint = at(m_yoyoSprite, animal())) hint->CancleTween();
}

void vemo_b_kor_game_06_p02::ResetEffect(bool noReblink) {
  m_IsBlink = false;
  m_fTime = 0;
  m_IsCheckInteractive = true;
  HideHint();
  // A right card passes true; otherwise this timer could raise m_IsBlink a second later, after
  // OnEvent had cleared it.
  if (!noReblink) invoke("ReBlink", 1.0, [this] { ReBlink(); });
}

void vemo_b_kor_game_06_p02::OnEvent() {
  if (Audio_Controller* table = SoundTable()) table->NaSndStop();
  m_IsCheckInteractive = false;
  m_IsBlink = false;
  m_fTime = 0;
  HideHint();
  for (const auto& item : m_Items)
    if (item) item->UnActiveBtn();
  const int a = animal();
  EndStageAfter({animal_key(a, "_1"), animal_key(a)}, [this] { EndEvent(); });
  PlayStarBurst(m_iCorrectIndex);
  engine::log::info("particle animation");
}

void vemo_b_kor_game_06_p02::HidePlayObjects() {
  if (m_MagnifyingLensInSelectScene) m_MagnifyingLensInSelectScene->object()->set_active(false);
}

void vemo_b_kor_game_06_p02::OnIdle() {
  // The idle check is off while the question repeats; the callback turns it on again and starts
  // the count from zero.
  m_IsCheckInteractive = false;
  CallNarration("Nar_02", [this] {
    m_IsCheckInteractive = true;
    m_fTime = 0;
    m_BlinkFlag = false;
  });
}
