#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "audio/sound.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/runtime.hpp"

class vemo_b_kor_game_ObjectManager;

// What the figure choice, the missions and the result share: the chosen figure, the chosen
// piece of each mission and the narration calls.
class vemo_b_kor_game_02_manager : public engine::Singleton<vemo_b_kor_game_02_manager> {
 public:
  using Action = std::function<void()>;

  engine::Ref<AudioList> audioList;
  engine::Ref<Audio_Controller> audioCon;
  engine::Vec3 m_Scale{1.1f, 1.1f, 1.1f};
  int m_iMode = 0;
  std::vector<int> m_SelectIndex = std::vector<int>(4, 0);

  int iMode() const { return m_iMode; }
  const std::vector<int>& SelectIndex() const { return m_SelectIndex; }

  void SetMode(int i) { m_iMode = i; }
  void SetIndex(int i, int value);
  // A narration kept as the sound table's current one; an action runs a further clip length
  // plus `delay` after the clip has ended.
  std::shared_ptr<Sound> CallNarSound(const std::string& key, Action action = nullptr, float delay = 0);
  std::shared_ptr<Sound> CallSndFn(const std::string& key, Action action = nullptr, float delay = 0);
  void StartScaleObject(engine::Object* target);
  void ResetScaleObject(engine::Object* target);
  // "Nar_Yeah", the jingle 0.1 s later and "Nar_Good"; when that has ended, "Nar_Retry"
  // and the buttons.
  void ShowEndingSound(engine::Object* buttons);
  engine::Routine PlaySound(std::string key, float delay);
  void AllReset();
  // Ends the pending follow-ups and delayed sounds (the end lines too): the result is left.
  void CancelPending();

 protected:
  void start() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine DelayThen(double delay, Action action);
  vemo_b_kor_game_ObjectManager* PageManager() const;
  AudioList* SoundList();
  Audio_Controller* SoundTable();
};
