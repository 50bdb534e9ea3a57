/*
 * Takes a title page through its showing: on_enable sets it up unless isInit says that is done, a
 * press of the button asks the manager for the next page, and on_disable ends sounds and tweens
 * and clears isInit so that the next showing sets up again. InitSoundPlay copies the manager's
 * current page into pageNum, and the button counts on from that copy.
 */
#include "game/page_origin01.hpp"

#include "engine/core/log.hpp"
#include "engine/tween/tween.hpp"

void vemo_b_kor_game_page_origin01::awake() {
  GamePageCommon::awake();
  if (nextPageBtn) {
    nextPageBtn->object()->set_active(true);
    nextPageBtn->interactable = true;
  }
}

void vemo_b_kor_game_page_origin01::CheckReferences() {
  Required(static_cast<bool>(nextPageBtn), "nextPageBtn");
  Required(static_cast<bool>(m_NextButtonYoyo), "m_NextButtonYoyo");
}

void vemo_b_kor_game_page_origin01::on_enable() {
  m_iIndex = 0;
  if (!isInit) InitPage();
}

void vemo_b_kor_game_page_origin01::InitPage() {
  if (nextPageBtn) nextPageBtn->interactable = true;
  engine::log::info("InitPage");
  isInit = true;
  start_routine("InitSoundPlay", InitSoundPlay());
}

engine::Routine vemo_b_kor_game_page_origin01::InitSoundPlay() {
  if (objectManager) pageNum = objectManager->currentPageNum;
  engine::log::info("pageNum: " + std::to_string(pageNum));
  co_await engine::end_of_frame;
}

void vemo_b_kor_game_page_origin01::on_disable() {
  StopPageSounds();
  stop_routine("InitSoundPlay");
  cancel_invoke();
  engine::tween::cancel_all();
  // SoundList falls back on the manager's list after this.
  audioList.reset();
  isInit = false;
  if (nextPageBtn) {
    ResetScaleObject(nextPageBtn->object());
    nextPageBtn->transform().scale = {1, 1, 1};
  }
  if (m_NextButtonYoyo) {
    m_NextButtonYoyo->CancleTween(false);
    m_NextButtonYoyo->object()->set_active(false);
  }
}

void vemo_b_kor_game_page_origin01::ResetPage() {
  StopPageSounds();
  // Must precede InitPage: it ends all routines of the page and would take the newly started
  // InitSoundPlay with them.
  CancelPending();
  isInit = false;
  InitPage();
}

void vemo_b_kor_game_page_origin01::PlaySnd(const std::string& key) {
  engine::log::info("str : " + key);
  PlayKeySound(SoundList(), SoundNames(), key, kGameSoundRule);
}

void vemo_b_kor_game_page_origin01::NextPageBtnFn() {
  if (!nextPageBtn || !objectManager) return;
  engine::tween::cancel(nextPageBtn->object());
  // Stays off until InitPage runs again, so a second press during the touch sound cannot ask for
  // another page change.
  nextPageBtn->interactable = false;
  // The action holds the manager and the number instead of this page, so it works whatever becomes
  // of the page meanwhile. With pageNum 3 it shows page 4.
  engine::Ref<vemo_b_kor_game_ObjectManager> manager = objectManager;
  const int next = pageNum + 1;
  objectManager->TouchSndFn([manager, next] {
    if (manager) manager->SetCurrentPage(next);
  });
}

void vemo_b_kor_game_page_origin01::TwinkleNextButton() {
  if (!m_NextButtonYoyo) return;
  m_NextButtonYoyo->ResetEffect(true);
  m_NextButtonYoyo->object()->set_active(true);
}

void vemo_b_kor_game_page_origin01::StartScaleObject(engine::Object* target) {
  if (!target) return;
  engine::tween::scale(target, m_Scale, 0.5f).set_loop_ping_pong(0).set_ease(engine::tween::Ease::linear);
}

void vemo_b_kor_game_page_origin01::ResetScaleObject(engine::Object* target) {
  // Cancelled before the scale is set, or a running pulse would write its own scale over it.
  // Tweens of other objects end too.
  engine::tween::cancel_all();
  if (target) target->transform().scale = {1, 1, 1};
}
