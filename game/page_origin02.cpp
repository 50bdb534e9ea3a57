/*
 * Carries a game page from its shuffled stages to the end popup. A stage end runs as a routine of
 * its own with stageEnding_ raised; the game's end goes through PlayEndPopup, which starts the
 * popup clip, the end lines and the pulse of the retry button. When the clip's "play_1" finishes,
 * Clip_Callback starts the fireworks, while RetryLine waits for the spoken lines before it invites
 * to play again. ResetPage cancels all of this and hides the popup and its buttons.
 */
#include "game/page_origin02.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/tween/tween.hpp"
#include "game/volume_finished.hpp"

namespace {
constexpr const char* kPlaySound = "PlaySound";
constexpr const char* kStageEnd = "StageEnd";
constexpr const char* kEndingLines = "EndingLines";
constexpr double kRetryLineAt = 2.0;
}  // namespace

void vemo_b_kor_game_page_origin02::awake() {
  GamePageCommon::awake();
  m_OrderStack.clear();
  m_fTime = 0;
  // The listener captures this page, so its id is kept for on_destroy to take it off the clip
  // again.
  if (m_EndPopup)
    endPopupListener_ =
        m_EndPopup->add_finished_listener([this](engine::anim::ClipPlayer& clip) { Clip_Callback(&clip); });
  // Collected and hidden one by one, so that ShowCompleteParticle can light each child at its own
  // time after the group is shown.
  completePArticle_List.clear();
  if (completeEffectParticle_Group) {
    for (const auto& child : completeEffectParticle_Group->children()) {
      completePArticle_List.emplace_back(child);
      child->set_active(false);
    }
  }
}

void vemo_b_kor_game_page_origin02::on_disable() { CancelOnLeave(); }

void vemo_b_kor_game_page_origin02::on_destroy() {
  if (m_EndPopup && endPopupListener_) m_EndPopup->remove_finished_listener(endPopupListener_);
}

void vemo_b_kor_game_page_origin02::RandomSort() {
  m_OrderStack.clear();
  if (m_iMaxStage <= 0) return;
  std::vector<int> pool;
  for (int i = 0; i < m_iMaxStage; ++i) pool.push_back(i);
  // Draws without putting back, so each stage from 0 to m_iMaxStage - 1 comes exactly once. With 3
  // stages the pool is 0, 1, 2; drawing index 1 gives stage 1 and leaves 0, 2; index 1 again gives
  // stage 2, and stage 0 is last.
  for (int n = 0; n < m_iMaxStage; ++n) {
    const int k = engine::Random::global().range(0, static_cast<int>(pool.size()));
    m_OrderStack.push_back(pool[static_cast<std::size_t>(k)]);
    pool.erase(pool.begin() + k);
  }
}

void vemo_b_kor_game_page_origin02::BeginStageEnd() {
  // A follow-up still waiting from the stage must not run into its end.
  stop_routine(kNaSoundDelayCall);
  stageEnding_ = true;
  m_IsCheckInteractive = false;
  m_fTime = 0;
}

void vemo_b_kor_game_page_origin02::EndStageAfter(std::vector<std::string> keys, Action then, float delay) {
  BeginStageEnd();
  // Runs under its own name, out of reach of the stops of kNaSoundDelayCall.
  start_routine(kStageEnd, NarrateInTurn(std::move(keys), 0, delay, [this, then = std::move(then)] {
                  // Lowered before `then`, which may start the next stage or another stage end and
                  // must not have its flag cleared afterwards.
                  stageEnding_ = false;
                  if (then) then();
                }));
}

void vemo_b_kor_game_page_origin02::ShowEndingSound() {
  stop_routine(kNaSoundDelayCall);
  // The id is kept for RetryLine, which waits until this routine is over.
  endingLines_ = start_routine(kEndingLines, NarrateInTurn({"Nar_Yeah", "Nar_Good"}, 0, 0, nullptr));
  start_routine(kPlaySound, PlaySound("Mission_Complete", 0.1f, nullptr));
  invoke("ShowEndPopupBtn", 0.3, [this] { ShowEndPopupBtn(); });
}

void vemo_b_kor_game_page_origin02::ShowEndPopupBtn() {
  if (m_EndPopupBtns) m_EndPopupBtns->set_active(true);
}

void vemo_b_kor_game_page_origin02::Clip_Callback(engine::anim::ClipPlayer* clip) {
  if (!clip || !m_EndPopup) return;
  const std::string name = vemo_b_kor_game_ObjectManager::GetObjNameFromString(clip->to_string());
  if (!clip->is_playing() || name != m_EndPopup->name()) return;
  if (clip->current_sequence() == "play_1") {
    // Once stopped, the clip no longer passes the is_playing test above, so the fireworks start
    // once for each playing of the popup.
    clip->go_to_and_stop(clip->frame_count());
    ShowCompleteParticle();
  }
}

void vemo_b_kor_game_page_origin02::ResetPage() {
  StopPageSounds();
  CancelPending();
  // CancelPending has ended the routine that would have lowered this flag, so it is done by hand;
  // the same goes for the scale of the pulsed button, left wherever its tween stood.
  stageEnding_ = false;
  if (pulsed_) pulsed_->transform().scale = {1, 1, 1};
  if (m_EndPopup) {
    m_EndPopup->go_to_and_stop(0);
    m_EndPopup->object()->set_active(false);
  }
  if (m_EndPopupBtns) m_EndPopupBtns->set_active(false);
}

void vemo_b_kor_game_page_origin02::StartScaleObject(engine::Object* target, bool withRetry) {
  if (!target) return;
  engine::log::info("name : " + target->name());
  engine::tween::scale(target, m_Scale, 0.5f).set_loop_ping_pong(0).set_ease(engine::tween::Ease::linear);
  pulsed_ = engine::Ref<engine::Object>(target);
  if (!withRetry) return;
  // The retry invitation is where every game's play ends, whatever its end sounds are.
  CountVolumeFinished();
  start_routine(kPlaySound, RetryLine());
}

engine::Routine vemo_b_kor_game_page_origin02::RetryLine() {
  co_await engine::seconds(kRetryLineAt);
  // The routine check covers the silent gap between two end lines, the slot check any other
  // narration. End lines of 3 s put the invitation at about 3 s; lines of 1.5 s leave it at 2 s.
  co_await engine::until([this] {
    Audio_Controller* table = SoundTable();
    return !is_routine_running(endingLines_) && !(table && table->naSndItem && table->naSndItem->playing());
  });
  Narrate("Nar_Retry");
}

void vemo_b_kor_game_page_origin02::ResetScaleObject(engine::Object* target) {
  engine::tween::cancel_all();
  if (target) target->transform().scale = {1, 1, 1};
  // RetryLine runs under this name, so an invitation not yet spoken is dropped along with the
  // pulse.
  stop_routine(kPlaySound);
}

engine::Routine vemo_b_kor_game_page_origin02::PlaySound(std::string key, float delay, Action action) {
  co_await engine::seconds(delay);
  auto sound = PlayKeySound(SoundList(), SoundNames(), key, kGameSoundRule);
  AfterSound(*this, sound, std::move(action), 0);
}

void vemo_b_kor_game_page_origin02::ShowCompleteParticle() {
  if (completeEffectParticle_Group) completeEffectParticle_Group->set_active(true);
  for (const auto& firework : completePArticle_List) {
    // Each firework gets its own random start within about 1.1 s. The delayed calls belong to the
    // page's object, so CancelOnLeave ends those still waiting. CallEffect drops the page's
    // pending follow-up, so nothing that has to run may be waiting there now.
    const float delay = engine::Random::global().range(0.0f, 1.1f);
    engine::tween::delayed_call(
        object(), delay,
        [this](engine::Object* target) {
          if (!target) return;
          target->set_active(true);
          CallEffect("fx_FireWork");
        },
        firework.get());
  }
}

void vemo_b_kor_game_page_origin02::HideCompleteParticle() {
  for (const auto& firework : completePArticle_List)
    if (firework) firework->set_active(false);
  if (completeEffectParticle_Group) completeEffectParticle_Group->set_active(false);
}

void vemo_b_kor_game_page_origin02::PlayEndPopup(engine::Object* retryButton) {
  // No task is asked again under the popup.
  m_IsCheckInteractive = false;
  m_fTime = 0;
  if (m_EndPopup) {
    m_EndPopup->object()->set_active(true);
    m_EndPopup->set_sequence("play_1", true);
  }
  ShowEndingSound();
  StartScaleObject(retryButton, true);
}

bool vemo_b_kor_game_page_origin02::IdleHintDue() {
  // The time over the limit is not carried on: with a limit of 5, a count of 4.99 and a frame of
  // 0.02 give 5.01, the hint is due and the next count starts at 0. A limit of 0 makes it due on
  // every call.
  m_fTime += engine::Runtime::current().time().delta;
  if (m_fTime < m_iLimitTime) return false;
  m_fTime = 0;
  return true;
}
