#include "games/game_01/game_01_p02.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/tween.hpp"
#include "game/stage_lists.hpp"
#include "games/game_01/game_01_item.hpp"

void vemo_b_kor_game_01_p02::awake() {
  vemo_b_kor_game_page_origin02::awake();
  objectManager = engine::Ref<vemo_b_kor_game_ObjectManager>(vemo_b_kor_game_ObjectManager::Instance());
  if (m_StarClip)
    starListener_ = m_StarClip->add_finished_listener([this](engine::anim::ClipPlayer& c) { OnStarFinished(c); });
}

void vemo_b_kor_game_01_p02::on_destroy() {
  vemo_b_kor_game_page_origin02::on_destroy();
  if (m_StarClip && starListener_) m_StarClip->remove_finished_listener(starListener_);
}

void vemo_b_kor_game_01_p02::on_enable() {
  m_iMaxStage = 3;
  m_iLimitTime = 30;
  RandomSort();
  m_iStage = 0;
}

int vemo_b_kor_game_01_p02::content() const { return at_value(m_OrderStack, m_iStage); }

void vemo_b_kor_game_01_p02::Initialize() {
  ResetScaleObject(m_ResetBtn.get());
  m_IsLock = false;
  m_IsCheckInteractive = true;
  const int c = content();
  if (m_BoxUI) show_sprite(m_BoxUI.get(), at_value(m_Boxs, c));
  for (const auto& animal : m_AnimalClip)
    if (animal) animal->set_active(false);
  m_iCorrectIndex = engine::Random::global().range(0, 2);
  engine::log::info("correct index " + std::to_string(m_iCorrectIndex) + " stage " + std::to_string(m_iStage));
  if (auto* item = at(m_Item, 0)) item->SetAnswer(m_iCorrectIndex == 0);
  if (auto* item = at(m_Item, 1)) item->SetAnswer(m_iCorrectIndex == 1);
  const std::vector<SpriteRef>& wrong = c == 0 ? m_WrongEars : c == 1 ? m_WrongEyes : m_WrongNoses;
  for (int i = 0; i < static_cast<int>(m_Frames.size()); ++i)
    if (auto* frame = at(m_Frames, i)) frame->set_active(i == c);
  const SpriteRef wrong_part = at_value(wrong, engine::Random::global().range(0, 2));
  const SpriteRef right_part = at_value(m_CorrectImages, c);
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
  auto sound = CallSndFn("Nar_01", [this] {
    m_fTime = 0;
    m_IsCheckInteractive = true;
  });
  if (Audio_Controller* table = SoundTable()) table->naSndItem = sound;
  if (EffectYoYo* mark = at(m_FocusEffect, c)) mark->ResetEffect(true);
}

void vemo_b_kor_game_01_p02::OnEvent() {
  if (Audio_Controller* table = SoundTable()) table->NaSndStop();
  m_fTime = 0;
  for (const auto& item : m_Item)
    if (item) item->UnActive();
  m_IsCheckInteractive = false;
  m_IsLock = true;
  auto sound = CallSndFn("Nar_Success", [this] { EndEvent(); });
  if (Audio_Controller* table = SoundTable()) table->naSndItem = sound;
  const int c = content();
  if (auto* frame = at(m_Frames, c)) frame->set_active(false);
  if (auto* animal = at(m_AnimalClip, c)) animal->set_active(true);
  if (m_StarClip) {
    m_StarClip->object()->set_active(true);
    m_StarClip->set_sequence("play_1", true);
  }
}

void vemo_b_kor_game_01_p02::OnStarFinished(engine::anim::ClipPlayer& clip) {
  if (!clip.is_playing()) return;
  if (vemo_b_kor_game_ObjectManager::GetObjNameFromString(clip.to_string()) != m_StarClip->name()) return;
  if (clip.current_sequence() == "play_1") clip.object()->set_active(false);
}

void vemo_b_kor_game_01_p02::EndEvent() {
  ++m_iStage;
  cancel_invoke();
  CloseFocusEffect();
  if (m_iStage < 3)
    Initialize();
  else
    ShowEndingPopup();
}

void vemo_b_kor_game_01_p02::CloseFocusEffect() {
  engine::log::info("CloseFocusEffect");
  engine::tween::cancel_all();
  if (m_iStage < 3) {
    if (EffectYoYo* mark = at(m_FocusEffect, content()))
      if (auto* image = mark->get_component<engine::ui::Image>()) image->color = {1, 1, 1, 1};
  }
}

void vemo_b_kor_game_01_p02::ResetEffect() {
  if (Audio_Controller* table = SoundTable()) table->NaSndStop();
  CloseFocusEffect();
  m_fTime = 0;
  m_IsCheckInteractive = true;
}

void vemo_b_kor_game_01_p02::update() {
  if (!m_IsCheckInteractive) return;
  m_fTime += engine::Runtime::current().time().delta;
  if (m_fTime >= m_iLimitTime) {
    ShowNoticeEffect();
    m_fTime = 0;
  }
}

void vemo_b_kor_game_01_p02::ShowNoticeEffect() {
  auto sound = objectManager ? objectManager->PlaySnd("Nar_01") : nullptr;
  if (Audio_Controller* table = SoundTable()) table->naSndItem = sound;
  if (EffectYoYo* mark = at(m_FocusEffect, content())) mark->ResetEffect(true);
}

void vemo_b_kor_game_01_p02::ShowEndingPopup() {
  for (const auto& animal : m_AnimalClip)
    if (animal) animal->set_active(false);
  if (m_StarClip) m_StarClip->object()->set_active(false);
  if (m_BoxUI) m_BoxUI->object()->set_active(false);
  if (m_EndPopup) {
    m_EndPopup->object()->set_active(true);
    m_EndPopup->set_sequence("play_1", true);
  }
  ShowEndingSound();
  StartScaleObject(m_ResetBtn.get(), true);
}

void vemo_b_kor_game_01_p02::ResetGame() {
  if (objectManager) objectManager->TouchSndFn(nullptr);
  ResetPage();
}

void vemo_b_kor_game_01_p02::ResetPage() {
  vemo_b_kor_game_page_origin02::ResetPage();
  RandomSort();
  m_iStage = 0;
  HideCompleteParticle();
  Initialize();
}
