#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

// While captions are on, shows the words of the newest playing sound that has words, in a
// band at the bottom of the screen (or at the top, when the bottom holds more of what the
// child must touch), for as long as that sound plays. The band grows to its words.
class CaptionView : public engine::Component {
 public:
  engine::Ref<engine::Object> captionBand;
  engine::Ref<engine::ui::Text> captionText;

  // The words shown now, "" when the band is hidden.
  const std::string& CurrentCaption() const { return shown_; }
  // Whether the words shown fit inside their band.
  bool CaptionFits() const;

 protected:
  void awake() override;
  void late_update() override;

 private:
  void Show(const std::string& words);
  std::string shown_;
  int framesToPlace_ = 0;
};
