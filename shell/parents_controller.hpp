#pragma once
#include <map>
#include <string>
#include <vector>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

// The parents' corner: per volume how often it was finished and when it was last played, what
// was done with each letter of the letters corner, the music and voice levels and the captions
// switch, all kept in the preference store.
class Parents_Controller : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Text>> volumeRows;  // entry i: volume i + 1
  std::vector<std::string> volumeTitles;                  // as on the shelf's books
  engine::Ref<engine::ui::Slider> musicSlider;
  engine::Ref<engine::ui::Slider> voiceSlider;
  engine::Ref<engine::Object> captionOn;   // face shown while captions are on
  engine::Ref<engine::Object> captionOff;  // face shown while they are off
  // The volumes' rows and the letters' grid share a place; a tab shows one of them.
  engine::Ref<engine::Object> lettersGroup;
  // One cell per letter of the letters corner, with marks "Heard", "Built" and "Traced".
  std::vector<engine::Ref<engine::Object>> letterCells;
  std::map<std::string, std::string> soundNameDic = {{"touch", "BtnSnd"}, {"bgm", "bgm"}};
  engine::Ref<Audio_Controller> audioCon;
  engine::Ref<AudioList> audioList;

  void ShowVolumes();
  void OnMusicChanged(float value);
  void OnVoiceChanged(float value);
  void ToggleCaptions();
  void ShowRecords();
  void ShowLetters();
  // One volume's row as a sentence: "3권 세균 닦기: 2번 다 했어요 · 2027-01-02",
  // "4권 색칠하기: 아직 안 했어요"; the day it was last played, when it was.
  static std::string VolumeText(int volume, const std::string& title, int finished, const std::string& lastDay);

 protected:
  void awake() override;
  void start() override;

 private:
  engine::Routine InitSoundPlay();
  void ShowCaptionFaces();
  void MarkLetters();
  void ShowTab(bool letters);
};
