#pragma once
#include <string>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"

// Back and home buttons of the game scenes: both act after the button sound.
class UIBtn_Controll : public engine::Component {
 public:
  std::string btnSound;
  engine::Ref<AudioList> audioList;
  engine::Ref<Audio_Controller> audioCon;

  void BackBtnClickFn(engine::ui::Button* backBtn);
  void HomeBtnClickFn(engine::ui::Button* homeBtn);
  void BackSceneFindFn(std::string sceneName);

 protected:
  void start() override;
  void on_destroy() override;

 private:
  void FindSoundParts();
};
