/*
 * Shows the dressed figure from the choices the manager holds. on_enable first clears the page
 * with ResetPage, then ShowResult turns on one piece per garment list, the figure, the effects,
 * the ending sounds and the fireworks. Finished clips report to Clip_Callback, which freezes the
 * popup or hides an effect. on_disable puts the page away and also stops what the manager has
 * pending.
 */
#include "games/game_02/game_02_p04.hpp"

#include "engine/tween/tween.hpp"
#include "game/fireworks.hpp"
#include "game/stage_lists.hpp"
#include "games/game_02/game_02_manager.hpp"

namespace {

void hide_all(const std::vector<engine::Ref<engine::Object>>& list) {
  for (const auto& o : list)
    if (o) o->set_active(false);
}

}  // namespace

void vemo_b_kor_game_02_p04::awake() {
  GamePageCommon::awake();
  // The listeners capture this page, so each id is kept with its clip for on_destroy to remove; a
  // clip that outlived the page would otherwise call into a destroyed object.
  std::vector<engine::Ref<engine::anim::ClipPlayer>> watched{m_EndPopup};
  watched.insert(watched.end(), m_Effect.begin(), m_Effect.end());
  for (const auto& clip : watched)
    if (clip)
      listeners_.emplace_back(clip, clip->add_finished_listener([this](engine::anim::ClipPlayer& c) { Clip_Callback(&c); }));
  GatherFireworks(completeEffectParticle_Group.get(), completePArticle_List);
}

void vemo_b_kor_game_02_p04::on_destroy() {
  for (auto& [clip, id] : listeners_)
    if (clip) clip->remove_finished_listener(id);
  listeners_.clear();
}

void vemo_b_kor_game_02_p04::on_enable() {
  ResetPage();
  ShowResult();
}

void vemo_b_kor_game_02_p04::ResetEffects() {
  for (const auto& clip : m_Effect) {
    if (!clip) continue;
    clip->go_to_and_stop(0);
    clip->object()->set_active(false);
  }
}

void vemo_b_kor_game_02_p04::ResetPage() {
  StopPageSounds();
  CancelPending();
  HideCompleteParticle();
  hide_all(m_GAFResultPerson);
  ResetEffects();
  for (const auto* list : {&m_ResultTop, &m_ResultBottom, &m_ResultShoes, &m_ResultHat}) hide_all(*list);
}

void vemo_b_kor_game_02_p04::ShowResult() {
  auto* manager = vemo_b_kor_game_02_manager::Instance();
  // The slots follow the mission order: top, trousers, shoes, hat. The choice {3, 2, 3, 0} shows
  // m_ResultTop[3], m_ResultBottom[2], m_ResultShoes[3] and m_ResultHat[0]; without a manager
  // index 0 is used throughout.
  const std::vector<int> choice = manager ? manager->SelectIndex() : std::vector<int>(4, 0);
  if (auto* top = at(m_ResultTop, at_value(choice, 0))) top->set_active(true);
  if (auto* bottom = at(m_ResultBottom, at_value(choice, 1))) bottom->set_active(true);
  if (auto* shoes = at(m_ResultShoes, at_value(choice, 2))) shoes->set_active(true);
  if (auto* hat = at(m_ResultHat, at_value(choice, 3))) hat->set_active(true);
  for (const auto& clip : m_Effect) {
    if (!clip) continue;
    clip->object()->set_active(true);
    clip->go_to_and_play(0);
  }
  if (auto* person = at(m_GAFResultPerson, manager ? manager->iMode() : 0)) person->set_active(true);
  if (manager) {
    manager->ShowEndingSound(m_EndPopupBtns.get());
    manager->StartScaleObject(m_ResetBtn.get());
  }
  ShowCompleteParticle();
}

void vemo_b_kor_game_02_p04::Clip_Callback(engine::anim::ClipPlayer* clip) {
  if (!clip || !clip->is_playing()) return;
  // The sender is matched by object name, so the popup and the effects need different names; the
  // popup is tested first and would win.
  const std::string name = vemo_b_kor_game_ObjectManager::GetObjNameFromString(clip->to_string());
  if (m_EndPopup && name == m_EndPopup->name()) {
    // Stopping at the end frame holds the popup there after play_1; other sequences are left
    // alone.
    if (clip->current_sequence() == "play_1") clip->go_to_and_stop(clip->frame_count());
    return;
  }
  for (const auto& effect : m_Effect)
    if (effect && name == effect->name()) {
      clip->object()->set_active(false);
      return;
    }
}

void vemo_b_kor_game_02_p04::on_disable() {
  CancelOnLeave();
  ResetEffects();
  auto* manager = vemo_b_kor_game_02_manager::Instance();
  if (auto* person = at(m_GAFResultPerson, manager ? manager->iMode() : 0)) person->set_active(false);
  if (manager) {
    manager->ResetScaleObject(m_ResetBtn.get());
    // Without this, end lines still waiting could show the popup buttons again after the page has
    // been left.
    manager->CancelPending();
  }
  if (m_EndPopup) m_EndPopup->object()->set_active(false);
  if (m_EndPopupBtns) m_EndPopupBtns->set_active(false);
  HideCompleteParticle();
}

void vemo_b_kor_game_02_p04::ShowCompleteParticle() {
  // The launch callback holds a Ref to the manager instead of the page, and checks it at each
  // call.
  engine::Ref<vemo_b_kor_game_ObjectManager> manager = objectManager;
  LaunchFireworks(object(), completeEffectParticle_Group.get(), completePArticle_List, [manager] {
    if (manager) manager->PlaySnd("fx_FireWork");
  });
}

void vemo_b_kor_game_02_p04::HideCompleteParticle() {
  HideFireworks(completeEffectParticle_Group.get(), completePArticle_List);
}

void vemo_b_kor_game_02_p04::ResetGame() {
  if (objectManager) objectManager->TouchSndFn(nullptr);
  if (objectManager) objectManager->MovePage(1);
}
