/*
 * Runs a page through its stages: on_enable fixes the limits and the order, the game's Initialize
 * sets up a stage, and EndEvent moves on to the next one or to the end popup. m_iStage is the
 * shared state and indexes the shuffled order. Star bursts run beside the loop and are hidden by
 * finish listeners held from awake to on_destroy.
 */
#include "game/stage_game_page.hpp"

#include <algorithm>

#include "game/stage_lists.hpp"

int StageGamePage::StageContent() const { return at_value(m_OrderStack, m_iStage); }

void StageGamePage::awake() {
  vemo_b_kor_game_page_origin02::awake();
  for (const auto& star : m_StarClip)
    if (star)
      starListeners_.emplace_back(star, star->add_finished_listener([this](engine::anim::ClipPlayer& c) { OnStarFinished(c); }));
}

// The loop ends with the end popup and its retry button (the skeleton wires them).
void StageGamePage::CheckReferences() {
  vemo_b_kor_game_page_origin02::CheckReferences();
  Required(static_cast<bool>(m_EndPopup), "m_EndPopup");
  Required(static_cast<bool>(m_EndPopupBtns), "m_EndPopupBtns");
  Required(static_cast<bool>(m_ResetBtn), "m_ResetBtn");
  // The empty check is needed because all_of is true for an empty list.
  if (rules_.starBurst)
    Required(!m_StarClip.empty() && std::all_of(m_StarClip.begin(), m_StarClip.end(), [](const auto& s) { return s; }),
             "m_StarClip");
}

void StageGamePage::on_destroy() {
  vemo_b_kor_game_page_origin02::on_destroy();
  // The listeners capture this page, so they must be removed before it goes; a star may already be
  // gone.
  for (auto& [star, id] : starListeners_)
    if (star) star->remove_finished_listener(id);
  starListeners_.clear();
}

void StageGamePage::on_enable() {
  // With 3 stages, contents 0 gives 3 here, while contents 5 gives 5, of which one play uses 3.
  // Must be set before RandomSort.
  m_iMaxStage = rules_.contents > 0 ? rules_.contents : rules_.stages;
  m_iLimitTime = rules_.idleSeconds;
  if (rules_.shuffleOnEnable) RandomSort();
  m_iStage = 0;
}

void StageGamePage::update() {
  if (m_IsCheckInteractive && !StageEnding() && IdleHintDue()) OnIdle();
}

void StageGamePage::EndEvent() {
  // Moves on first, so OnStageEnd and Initialize see the new stage. With 3 stages the third call
  // makes m_iStage 3, and 3 < 3 fails, which brings the popup.
  ++m_iStage;
  cancel_invoke();
  OnStageEnd();
  if (m_iStage < StageCount())
    Initialize();
  else
    ShowEndingPopup();
}

void StageGamePage::ShowEndingPopup() {
  HidePlayObjects();
  HideStars();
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

void StageGamePage::PlayStarBurst(int position) {
  engine::anim::ClipPlayer* star = at(m_StarClip, position);
  if (!star) return;
  star->object()->set_active(true);
  star->set_sequence("play_1", true);
}

void StageGamePage::HideStars() {
  for (const auto& star : m_StarClip)
    if (star) star->object()->set_active(false);
}

void StageGamePage::SucceedThenEndEvent(const std::string& key) {
  EndStageAfter({key}, [this] { EndEvent(); });
}

void StageGamePage::OnStarFinished(engine::anim::ClipPlayer& clip) {
  if (!clip.is_playing() || clip.current_sequence() != "play_1") return;
  const std::string name = vemo_b_kor_game_ObjectManager::GetObjNameFromString(clip.to_string());
  for (const auto& star : m_StarClip)
    if (star && star->name() == name) {
      clip.object()->set_active(false);
      return;
    }
}
