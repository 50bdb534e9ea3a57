#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "audio/sound.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "game/object_manager.hpp"
#include "game/sound_calls.hpp"

// What title pages and game pages share: the scene's clip list and sound table,
// the page manager, the sound-then-action calls and the start routine that
// waits for the clip list.
class GamePageCommon : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::Ref<vemo_b_kor_game_ObjectManager> objectManager;
  engine::Ref<AudioList> audioList;
  engine::Ref<Audio_Controller> audioCon;
  engine::Vec3 m_Scale{1.1f, 1.1f, 1.1f};

  // Drops this page's pending follow-up, plays `key` once and, with an action,
  // runs it after the clip's length plus `delay`. Returns the playing sound.
  std::shared_ptr<Sound> CallSndFn(const std::string& key, Action action = nullptr, float delay = 0);
  // CallSndFn whose sound becomes the sound table's current narration
  // (naSndItem; the narration playing there stops) or current effect (fxSndItem).
  std::shared_ptr<Sound> CallNarration(const std::string& key, Action action = nullptr, float delay = 0);
  std::shared_ptr<Sound> CallEffect(const std::string& key, Action action = nullptr, float delay = 0);
  // Chained narrations: plays each key when the one before has ended, then runs
  // `then`.
  void CallNarrations(std::vector<std::string> keys, Action then = nullptr);
  // Plays `key` into the narration slot and leaves the pending follow-up alone.
  std::shared_ptr<Sound> Narrate(const std::string& key);
  // Plays `key` through the page manager into the effect slot (fxSndItem) and leaves the
  // pending follow-up alone.
  std::shared_ptr<Sound> PlayEffect(const std::string& key);
  // Puts a sound started elsewhere (an answer cue, a sound of the game's own manager) into the
  // effect slot.
  std::shared_ptr<Sound> KeepAsEffect(std::shared_ptr<Sound> sound);
  // Routine: after `leadIn` s speaks each key into the narration slot when the one before
  // has ended, then runs `then` `tail` s after the last. Other sound calls do not cancel it.
  engine::Routine NarrateInTurn(std::vector<std::string> keys, double leadIn, double tail, Action then);
  engine::Routine NaSoundDelayCall(double delay, Action action);
  // Length in seconds of the clip of `key`.
  float ReturnSndTime(const std::string& key);

  // The clip list of sound calls: the page's own, else the manager's.
  AudioList* SoundList();
  const SoundNameTable& SoundNames() const;
  // The scene's sound table (the page's own, else the manager's).
  Audio_Controller* SoundTable() const;

 protected:
  // Notes the sounds of the page before (first activation): the start routine stops them.
  void awake() override;
  // Starts the start routine on the first activation.
  void start() override;
  // The page's own set-up once the clip list is there; as a rule its
  // Initialize.
  virtual void OnFirstStart() { Initialize(); }
  virtual void Initialize() {}

  // The scene references the page cannot do without, checked when it wakes: each unset one
  // is logged with the field and the page's object ("m_StarClip unset on …/Page_1"). A page
  // class names its own with Required and calls its base's.
  virtual void CheckReferences() {}
  // False, logged as above, when `isSet` is false.
  bool Required(bool isSet, const char* field) const;

  // Stops every sound but the music and the touch sound, when the pool still
  // exists.
  void StopPageSounds();
  // Ends every routine and timed call of the page (follow-ups, delayed sounds) and every
  // running tween.
  void CancelPending();
  // The page is left: its timed calls, its own tweens (delayed calls) and the narration and
  // effect it started end; its routines the engine ends by itself. A page shown in the same
  // change keeps what it started.
  void CancelOnLeave();

 private:
  engine::Routine StartRoutine();
  static const SoundNameTable& empty_table();
  void KeepNarration(const std::shared_ptr<Sound>& sound);
  std::weak_ptr<Sound> earlierNarration_;
  std::weak_ptr<Sound> earlierEffect_;
  std::weak_ptr<Sound> ownNarration_;
  std::weak_ptr<Sound> ownEffect_;
};
