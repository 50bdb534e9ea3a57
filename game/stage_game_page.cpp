#include "game/stage_game_page.hpp"

#include "game/stage_lists.hpp"

int StageGamePage::StageContent() const { return at_value(m_OrderStack, m_iStage); }

void StageGamePage::awake() {
  vemo_b_kor_game_page_origin02::awake();
  if (m_StarClip)
    starListener_ = m_StarClip->add_finished_listener([this](engine::anim::ClipPlayer& c) { OnStarFinished(c); });
}

// The loop ends with the end popup and its retry button (the skeleton wires them).
void StageGamePage::CheckReferences() {
  vemo_b_kor_game_page_origin02::CheckReferences();
  Required(static_cast<bool>(m_EndPopup), "m_EndPopup");
  Required(static_cast<bool>(m_EndPopupBtns), "m_EndPopupBtns");
  Required(static_cast<bool>(m_ResetBtn), "m_ResetBtn");
  if (rules_.starBurst) Required(static_cast<bool>(m_StarClip), "m_StarClip");
}

void StageGamePage::on_destroy() {
  vemo_b_kor_game_page_origin02::on_destroy();
  if (m_StarClip && starListener_) m_StarClip->remove_finished_listener(starListener_);
}

void StageGamePage::on_enable() {
  m_iMaxStage = rules_.stages;
  m_iLimitTime = rules_.idleSeconds;
  if (rules_.shuffleOnEnable) RandomSort();
  m_iStage = 0;
}

void StageGamePage::update() {
  if (m_IsCheckInteractive && !StageEnding() && IdleHintDue()) ShowNoticeEffect();
}

void StageGamePage::EndEvent() {
  ++m_iStage;
  cancel_invoke();
  OnStageEnd();
  if (m_iStage < m_iMaxStage)
    Initialize();
  else
    ShowEndingPopup();
}

void StageGamePage::ShowEndingPopup() {
  HidePlayObjects();
  if (m_StarClip) m_StarClip->object()->set_active(false);
  PlayEndPopup(m_ResetBtn.get());
}

void StageGamePage::ResetGame() {
  if (objectManager) objectManager->TouchSndFn(nullptr);
  ResetPage();
}

void StageGamePage::ResetPage() {
  vemo_b_kor_game_page_origin02::ResetPage();
  RandomSort();
  m_iStage = 0;
  HideCompleteParticle();
  OnReset();
  Initialize();
}

void StageGamePage::PlayStarBurst() {
  if (!m_StarClip) return;
  m_StarClip->object()->set_active(true);
  m_StarClip->set_sequence("play_1", true);
}

void StageGamePage::SucceedThenEndEvent(const std::string& key) {
  EndStageAfter({key}, [this] { EndEvent(); });
}

void StageGamePage::OnStarFinished(engine::anim::ClipPlayer& clip) {
  if (!clip.is_playing()) return;
  if (vemo_b_kor_game_ObjectManager::GetObjNameFromString(clip.to_string()) != m_StarClip->name()) return;
  if (clip.current_sequence() == "play_1") clip.object()->set_active(false);
}
