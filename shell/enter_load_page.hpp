#pragma once
#include <memory>

#include "engine/anim/clip_player.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/slider.hpp"

// The loading scene: loads the app state's next scene behind a progress bar.
class EnterLoadPage : public engine::Component {
 public:
  engine::Ref<engine::ui::ProgressBar> Slider;
  std::shared_ptr<engine::SceneLoadOperation> op;

  void GotoNextScen();
  void Clip_Callback(engine::anim::ClipPlayer* clip);

 protected:
  void start() override;

 private:
  engine::Routine LoadRoutine(std::string scene);
  void set_bar(float value);
};
