/*
 * Plays a page's sounds by key and hangs follow-up actions on them. A started narration goes into
 * the shared sound table and, as a weak pointer, into the page itself; CallEffect does the same
 * for effects, and CancelOnLeave later stops exactly what the page noted. On the first activation
 * awake notes the sounds of the page before, and StartRoutine stops them once the clip list is
 * there and then runs OnFirstStart.
 */
#include "game/page_common.hpp"

#include "audio/audio_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/tween.hpp"

std::shared_ptr<Sound> GamePageCommon::CallSndFn(const std::string& key, Action action, float delay) {
  // The follow-up waits under the one routine name kNaSoundDelayCall, so a page has a single
  // pending follow-up and stopping that name drops it.
  return PlayThen(*this, SoundList(), SoundNames(), key, std::move(action), delay, kNaSoundDelayCall, kGameSoundRule);
}

std::shared_ptr<Sound> GamePageCommon::CallNarration(const std::string& key, Action action, float delay) {
  auto sound = CallSndFn(key, std::move(action), delay);
  KeepNarration(sound);
  return sound;
}

std::shared_ptr<Sound> GamePageCommon::Narrate(const std::string& key) {
  auto sound = PlayKeySound(SoundList(), SoundNames(), key, kGameSoundRule);
  KeepNarration(sound);
  return sound;
}

std::shared_ptr<Sound> GamePageCommon::PlayEffect(const std::string& key) {
  return KeepAsEffect(objectManager ? objectManager->PlaySnd(key) : nullptr);
}

std::shared_ptr<Sound> GamePageCommon::KeepAsEffect(std::shared_ptr<Sound> sound) {
  // A null sound goes in as well and empties the slot. Only the shared slot is written; ownEffect_
  // stays as CallEffect left it.
  if (Audio_Controller* table = SoundTable()) table->fxSndItem = sound;
  return sound;
}

void GamePageCommon::KeepNarration(const std::shared_ptr<Sound>& sound) {
  ownNarration_ = sound;
  if (Audio_Controller* table = SoundTable()) table->SetNarration(sound);
}

engine::Routine GamePageCommon::NarrateInTurn(std::vector<std::string> keys, double leadIn, double tail, Action then) {
  return SpeakInTurn([this](const std::string& key) { return Narrate(key); }, std::move(keys), leadIn, tail,
                     std::move(then));
}

std::shared_ptr<Sound> GamePageCommon::CallEffect(const std::string& key, Action action, float delay) {
  auto sound = CallSndFn(key, std::move(action), delay);
  ownEffect_ = sound;
  if (Audio_Controller* table = SoundTable()) table->fxSndItem = sound;
  return sound;
}

void GamePageCommon::CallNarrations(std::vector<std::string> keys, Action then) {
  // With no keys `then` runs at once, inside this call.
  if (keys.empty()) {
    if (then) then();
    return;
  }
  const std::string first = keys.front();
  keys.erase(keys.begin());
  if (keys.empty()) {
    CallNarration(first, std::move(then));
    return;
  }
  // Each link plays one key and carries the rest: a, b, c plays a, then calls itself with b, c,
  // then with c alone, which takes `then` along. The links are ordinary follow-ups, so another
  // CallSndFn on this page in between drops the remaining keys and `then`. The lambda is mutable
  // because it moves its captures out.
  CallNarration(first, [this, rest = std::move(keys), then = std::move(then)]() mutable {
    CallNarrations(std::move(rest), std::move(then));
  });
}

engine::Routine GamePageCommon::NaSoundDelayCall(double delay, Action action) {
  return engine::call_after(delay, std::move(action));
}

float GamePageCommon::ReturnSndTime(const std::string& key) {
  return static_cast<float>(KeyClipLength(SoundList(), SoundNames(), key));
}

AudioList* GamePageCommon::SoundList() {
  if (audioList) return audioList.get();
  return objectManager ? objectManager->SoundList() : nullptr;
}

const SoundNameTable& GamePageCommon::empty_table() {
  // Static, so the reference SoundNames returns stays valid after the call.
  static const SoundNameTable table;
  return table;
}

const SoundNameTable& GamePageCommon::SoundNames() const {
  // The manager's names win over those of the page's own table, the reverse of the order in
  // SoundTable and SoundList.
  if (objectManager) return objectManager->soundNameDic;
  if (audioCon) return audioCon->soundNameDic;
  return empty_table();
}

Audio_Controller* GamePageCommon::SoundTable() const {
  if (audioCon) return audioCon.get();
  return objectManager ? objectManager->audioCon.get() : nullptr;
}

void GamePageCommon::awake() {
  if (!objectManager)
    objectManager = engine::Ref<vemo_b_kor_game_ObjectManager>(vemo_b_kor_game_ObjectManager::Instance());
  if (Audio_Controller* table = SoundTable()) {
    // Kept as weak pointers: noting a sound does not keep it alive, and lock() later gives null if
    // it is gone.
    earlierNarration_ = table->naSndItem;
    earlierEffect_ = table->fxSndItem;
  }
  CheckReferences();
}

bool GamePageCommon::Required(bool isSet, const char* field) const {
  if (!isSet) engine::log::error(std::string(field) + " unset on " + object()->full_path());
  return isSet;
}

void GamePageCommon::start() { start_routine("Start", StartRoutine()); }

engine::Routine GamePageCommon::StartRoutine() {
  co_await WaitForClipList(
      [this]() -> AudioList* {
        // Null as long as the manager or its sound table is not there, which tells the wait that
        // there is no list yet.
        return objectManager && objectManager->audioCon ? objectManager->audioCon->Audio_List() : nullptr;
      },
      audioList, {.settle = true});
  // From here on the manager's table replaces one set on the page, so both write to the same
  // narration and effect slots.
  if (objectManager) audioCon = objectManager->audioCon;
  // What this page started on its activation is its own and plays on.
  if (audioCon) {
    audioCon->SndStop(earlierNarration_.lock());
    audioCon->SndStop(earlierEffect_.lock());
  }
  co_await engine::end_of_frame;
  OnFirstStart();
}

void GamePageCommon::StopPageSounds() {
  Audio_Controller* table = SoundTable();
  if (table && AudioManager::Existing()) table->SoundAllStop();
}

void GamePageCommon::CancelPending() {
  stop_all_routines();
  cancel_invoke();
  // Reaches the tweens of every object, not just this page's; CancelOnLeave is the narrow variant
  // for a page change.
  engine::tween::cancel_all();
}

void GamePageCommon::CancelOnLeave() {
  cancel_invoke();
  engine::tween::cancel(object());
  Audio_Controller* table = SoundTable();
  if (table && AudioManager::Existing()) {
    table->SndStop(ownNarration_.lock());
    table->SndStop(ownEffect_.lock());
  }
}
