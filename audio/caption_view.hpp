#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

// While captions are on, shows the words of the newest playing sound that has words, in a
// band at the bottom of the screen, for as long as that sound plays.
class CaptionView : public engine::Component {
 public:
  engine::Ref<engine::Object> captionBand;
  engine::Ref<engine::ui::Text> captionText;

  // The words shown now, "" when the band is hidden.
  const std::string& CurrentCaption() const { return shown_; }

 protected:
  void awake() override;
  void late_update() override;

 private:
  void Show(const std::string& words);
  std::string shown_;
};
