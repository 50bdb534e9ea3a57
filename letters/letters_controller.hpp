#pragma once
#include <map>
#include <memory>
#include <string>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "audio/sound.hpp"
#include "engine/core/component.hpp"
#include "letters/letter_data.hpp"

// The letters corner: its menu of three plays, the way back (the back button or Escape: from a
// play to the menu, from the menu home), the music and the one voice the corner speaks with.
class Letters_Controller : public engine::Component {
 public:
  engine::Ref<engine::Object> menuPanel;
  engine::Ref<engine::Object> hearPanel;
  engine::Ref<engine::Object> buildPanel;
  engine::Ref<engine::Object> tracePanel;
  std::map<std::string, std::string> soundNameDic = {{"touch", "BtnSnd"}, {"bgm", "bgm_home"}};
  engine::Ref<Audio_Controller> audioCon;
  engine::Ref<AudioList> audioList;

  void OpenHear();
  void OpenBuild();
  void OpenTrace();
  // One step back: a play goes back to the menu, the menu goes home.
  void Back();
  bool InMenu() const;

  // Speaks the clip of `key` in the corner's voice, stopping what the voice says now (asked
  // before the scene's clips are there, it is said once they are); an effect plays beside it.
  void Say(const std::string& key);
  void SayClip(std::shared_ptr<engine::audio::Clip> clip);
  void Effect(const std::string& key);

  const letters::LetterData& Data() const { return data_; }

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  engine::Routine InitSoundPlay();
  void Show(engine::Object* panel, const char* prompt);
  letters::LetterData data_;
  std::shared_ptr<Sound> voice_;
  std::string waiting_;  // the last line asked for before the clips were there
  bool leaving_ = false;
};
