/*
 * Serves a game with sounds, narration, object scaling and the ending sequence, using the name
 * table of the page manager. start waits for the clip list and takes over the sound table; while
 * its own references are empty, SoundList and SoundTable fall back on the page manager. Delayed
 * work runs in named routines, so ShowEndingSound can stop a pending narration action and AllReset
 * can drop whatever still waits.
 */
#include "games/game_02/game_02_manager.hpp"

#include "audio/audio_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/tween.hpp"
#include "game/object_manager.hpp"
#include "game/sound_calls.hpp"
#include "game/volume_finished.hpp"

namespace {
constexpr const char* kPlaySound = "PlaySound";
constexpr const char* kEndingLines = "EndingLines";
// Empty name table for calls made while there is no page manager.
const SoundNameTable kNoNames;
}  // namespace

vemo_b_kor_game_ObjectManager* vemo_b_kor_game_02_manager::PageManager() const {
  return vemo_b_kor_game_ObjectManager::Instance();
}

AudioList* vemo_b_kor_game_02_manager::SoundList() {
  if (audioList) return audioList.get();
  auto* manager = PageManager();
  return manager ? manager->SoundList() : nullptr;
}

Audio_Controller* vemo_b_kor_game_02_manager::SoundTable() {
  if (audioCon) return audioCon.get();
  auto* manager = PageManager();
  return manager ? manager->audioCon.get() : nullptr;
}

void vemo_b_kor_game_02_manager::start() { start_routine("Start", StartRoutine()); }

engine::Routine vemo_b_kor_game_02_manager::StartRoutine() {
  co_await WaitForClipList(
      [this]() -> AudioList* {
        // Looked up anew on each call, so the page manager may appear after this component has
        // started.
        auto* manager = PageManager();
        return manager && manager->audioCon ? manager->audioCon->Audio_List() : nullptr;
      },
      audioList, ClipListWait{.settle = true});
  if (auto* manager = PageManager()) audioCon = manager->audioCon;
  if (audioCon && AudioManager::Existing()) {
    audioCon->NaSndStop();
    audioCon->FxSndStop();
  }
  co_await engine::end_of_frame;
}

void vemo_b_kor_game_02_manager::SetIndex(int i, int value) {
  // An index outside the list is ignored.
  if (i >= 0 && i < static_cast<int>(m_SelectIndex.size())) m_SelectIndex[static_cast<std::size_t>(i)] = value;
}

std::shared_ptr<Sound> vemo_b_kor_game_02_manager::CallSndFn(const std::string& key, Action action, float delay) {
  engine::log::info("sndName : " + key);
  auto* manager = PageManager();
  return PlayThen(*this, SoundList(), manager ? manager->soundNameDic : kNoNames, key, std::move(action), delay,
                  kNaSoundDelayCall, kGameSoundRule);
}

std::shared_ptr<Sound> vemo_b_kor_game_02_manager::CallNarSound(const std::string& key, Action action, float delay) {
  Action later;
  if (action) {
    engine::Ref<vemo_b_kor_game_02_manager> me(this);
    auto* manager = PageManager();
    const double length = KeyClipLength(SoundList(), manager ? manager->soundNameDic : kNoNames, key);
    // The callback may outlive this manager, so it goes through me and tests it first. A 2 s clip
    // with delay 0.5 makes DelayThen wait 2.5 s, counted from the moment the callback runs.
    later = [me, action = std::move(action), length, delay] {
      if (me) me->start_routine(kNaSoundDelayCall, me->DelayThen(length + delay, action));
    };
  }
  auto sound = CallSndFn(key, std::move(later));
  if (Audio_Controller* table = SoundTable()) table->SetNarration(sound);
  return sound;
}

void vemo_b_kor_game_02_manager::StartScaleObject(engine::Object* target) {
  if (!target) return;
  engine::tween::scale(target, m_Scale, 0.5f).set_loop_ping_pong(0).set_ease(engine::tween::Ease::linear);
}

void vemo_b_kor_game_02_manager::ResetScaleObject(engine::Object* target) {
  // Comes first, since a running scale tween could overwrite the reset. It ends every tween, even
  // when target is null.
  engine::tween::cancel_all();
  if (target) target->transform().scale = {1, 1, 1};
}

void vemo_b_kor_game_02_manager::ShowEndingSound(engine::Object* buttons) {
  CountVolumeFinished();
  // A narration action still waiting from play must not fire during the ending.
  stop_routine(kNaSoundDelayCall);
  start_routine(kPlaySound, PlaySound("Mission_Complete", 0.1f));
  engine::Ref<engine::Object> group(buttons);
  auto narrate = [this](const std::string& key) { return CallNarSound(key); };
  // With lines of 1 s and 2 s, Nar_Retry starts about 3 s in, and the buttons appear as it starts,
  // not after it ends.
  start_routine(kEndingLines, SpeakInTurn(narrate, {"Nar_Yeah", "Nar_Good"}, 0, 0, [narrate, group] {
                  narrate("Nar_Retry");
                  if (group) group->set_active(true);
                }));
}

// The key is taken by value because the routine reads it after the wait, when the caller's string
// may be gone.
engine::Routine vemo_b_kor_game_02_manager::PlaySound(std::string key, float delay) {
  co_await engine::seconds(delay);
  auto* manager = PageManager();
  PlayKeySound(SoundList(), manager ? manager->soundNameDic : kNoNames, key, kGameSoundRule);
}

engine::Routine vemo_b_kor_game_02_manager::DelayThen(double delay, Action action) {
  co_await engine::seconds(delay);
  if (action) action();
}

void vemo_b_kor_game_02_manager::AllReset() {
  if (Audio_Controller* table = SoundTable(); table && AudioManager::Existing()) table->SoundAllStop();
  CancelPending();
  engine::tween::cancel_all();
}

void vemo_b_kor_game_02_manager::CancelPending() {
  // Also ends kEndingLines, so no further ending line starts and the buttons stay as they are
  // after a reset.
  stop_all_routines();
  cancel_invoke();
}
