/*
 * Steps through choices for hair, body and face, one stage each, with m_SelectIndex keeping the
 * pick of each stage. SetStage prepares guide, narration and buttons for m_iStage; OnEvent moves
 * to the next choice, and MoveNextStage and MovePrevStage change the stage and call SetStage
 * again. Confirming the face leads to ShowEndingPopup and, after a delay, the popup. ResetPage
 * must run before play, since it sets the starting stage and picks.
 */
#include "games/game_07/game_07_p02.hpp"

#include <string>

#include "game/stage_lists.hpp"

namespace {

void set_shown(engine::Object* o, bool on) {
  if (o) o->set_active(on);
}

}  // namespace

void vemo_b_kor_game_07_p02::on_enable() {
  m_iMaxStage = 3;
  m_iLimitTime = 30;
  m_iStage = 0;
  m_SelectIndex = {2, 2, -1};
  set_shown(m_DefaultFaceObj.get(), true);
  m_IsCheckInteractive = true;
  // On the first activation m_IsInit is still false and OnFirstStart does the reset; later
  // activations reset here. The stage 0 set above lasts only until then, since ResetPage starts at
  // 2.
  if (m_IsInit) ResetPage();
}

void vemo_b_kor_game_07_p02::OnFirstStart() {
  m_IsInit = true;
  ResetPage();
}

void vemo_b_kor_game_07_p02::on_disable() {
  vemo_b_kor_game_page_origin02::on_disable();
  HideGuideHands();
  m_IsCheckInteractive = false;
}

std::string vemo_b_kor_game_07_p02::StageNarration() const { return "Nar_0" + std::to_string(m_iStage + 1); }

void vemo_b_kor_game_07_p02::StopNarration() {
  if (Audio_Controller* table = SoundTable()) table->NaSndStop();
}

void vemo_b_kor_game_07_p02::HideGuideHands() {
  for (const auto& hand : m_GuideHand) set_shown(hand.get(), false);
}

void vemo_b_kor_game_07_p02::ShowGuide() {
  set_shown(at(m_GuideHand, m_iStage), true);
  if (auto* guide = at(m_Guide, m_iStage)) guide->ResetEffect();
}

void vemo_b_kor_game_07_p02::ResetPage() {
  vemo_b_kor_game_page_origin02::ResetPage();
  m_IsFinish = false;
  m_iStage = 2;
  // The -1 means that no face is picked yet, which MoveNextStage refuses; hair and body start at 2
  // and so pass that check.
  m_SelectIndex = {2, 2, -1};
  for (const auto& face : m_FaceObj) {
    if (!face) continue;
    face->go_to_and_stop(0);
    face->object()->set_active(false);
  }
  HideGuideHands();
  set_shown(m_DefaultFaceObj.get(), true);
  set_shown(m_CompleteSound.get(), false);
  if (m_CompleteBtn) m_CompleteBtn->CancleTween(false);
  m_IsCheckInteractive = true;
  SetStage();
  HideCompleteParticle();
  if (m_SelectBtn) m_SelectBtn->interactable = true;
}

void vemo_b_kor_game_07_p02::SetStage() {
  m_IsTouch = false;
  ResetScaleObject(m_NextBtn ? m_NextBtn->object() : nullptr);
  ResetScaleObject(m_CompleteBtn ? m_CompleteBtn->object() : nullptr);
  // Old hands and guides are cleared before ShowGuide starts the one for this stage; done
  // afterwards, the clearing would stop that one too.
  HideGuideHands();
  for (const auto& guide : m_Guide)
    if (guide) guide->CancleTween();

  m_fTime = 0;
  StopNarration();
  CallNarration(StageNarration());
  m_IsCheckInteractive = true;
  ShowGuide();

  const bool face_stage = m_iStage == 2;
  if (face_stage)
    m_iLen = static_cast<int>(m_FaceObj.size());
  else if (m_iStage == 1)
    m_iLen = static_cast<int>(m_BodySprite.size());
  else
    m_iLen = static_cast<int>(m_HairSprite.size());
  set_shown(m_NextBtn ? m_NextBtn->object() : nullptr, !face_stage);
  set_shown(m_CompleteBtn ? m_CompleteBtn->object() : nullptr, face_stage);
}

void vemo_b_kor_game_07_p02::OnEvent() {
  m_fTime = 0;
  StopNarration();
  HideGuideHands();
  int& index = m_SelectIndex[static_cast<std::size_t>(m_iStage)];
  ++index;
  if (!m_IsTouch) {
    m_IsTouch = true;
    if (m_CompleteBtn) m_CompleteBtn->ResetEffect(true);
    set_shown(m_CompleteSound.get(), true);
  }
  CallEffect("Fx_Pop");
  // Wraps past the last choice: with four faces a pick of 3 becomes 4, then 0, and the face to
  // hide below is 3.
  if (index >= m_iLen) index = 0;
  if (m_iStage == 2) {
    const int before = index == 0 ? m_iLen - 1 : index - 1;
    if (auto* face = at(m_FaceObj, before)) face->object()->set_active(false);
    if (auto* face = at(m_FaceObj, index)) face->object()->set_active(true);
    if (m_DefaultFaceObj && m_DefaultFaceObj->active_self()) m_DefaultFaceObj->set_active(false);
  } else if (m_iStage == 1) {
    if (m_Body) m_Body->set_sprite(at_value(m_BodySprite, index));
  } else {
    if (m_Hair) m_Hair->set_sprite(at_value(m_HairSprite, index));
  }
  m_IsCheckInteractive = true;
}

void vemo_b_kor_game_07_p02::MoveNextStage() {
  if (m_SelectIndex[static_cast<std::size_t>(m_iStage)] == -1) {
    CallEffect("fail");
    return;
  }
  if (m_iStage < m_iMaxStage - 1) {
    ++m_iStage;
    SetStage();
    return;
  }
  // Hiding the complete button and disabling select keeps the pick fixed while the ending plays.
  set_shown(m_CompleteBtn ? m_CompleteBtn->object() : nullptr, false);
  if (m_SelectBtn) m_SelectBtn->interactable = false;
  BeginStageEnd();
  ShowEndingPopup();
}

// Play starts at stage 2, so the first two steps back reach body and then hair, and a third leaves
// the page.
void vemo_b_kor_game_07_p02::MovePrevStage() {
  // Once the face is confirmed the game is over: back leaves, and the popup to come with it.
  if (m_iStage == 0 || m_IsFinish || StageEnding()) {
    if (objectManager) objectManager->MovePrevPage();
    return;
  }
  --m_iStage;
  SetStage();
}

void vemo_b_kor_game_07_p02::ShowEndingPopup() {
  HideGuideHands();
  const int face = m_SelectIndex[2];
  if (auto* clip = at(m_FaceObj, face)) clip->go_to_and_play(clip->current_sequence_frames().first);
  // The popup is timed from here and does not wait for the narration to end; for face 0 that
  // narration is Nar_04_0.
  invoke("ForceShowEndPopup", 2.0, [this] { ForceShowEndPopup(); });
  CallNarration("Nar_04_" + std::to_string(face), [this] {
    m_fTime = 0;
    StopNarration();
  });
}

void vemo_b_kor_game_07_p02::ForceShowEndPopup() {
  m_IsCheckInteractive = false;
  m_IsFinish = true;
  PlayEndPopup(m_ResetBtn.get());
}

void vemo_b_kor_game_07_p02::update() {
  if (!m_IsCheckInteractive || !IdleHintDue()) return;
  // Once until the next touch or stage.
  m_IsCheckInteractive = false;
  CallNarration(StageNarration());
  ShowGuide();
}

void vemo_b_kor_game_07_p02::ResetGame() {
  if (objectManager) objectManager->TouchSndFn(nullptr);
  ResetPage();
}
