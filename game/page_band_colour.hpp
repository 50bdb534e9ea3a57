#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"

// On a page's (or a stage's) background object: while it shows, the camera (and so the bands
// beside the 16:9 view) takes its colour, and its ground colour below its ground line (a fraction
// of the view's height above the bottom; alpha 0: no ground); hidden, the colours it found come
// back unless another background has taken the camera meanwhile.
class PageBandColour : public engine::Component {
 public:
  engine::Ref<engine::render::Camera> camera;
  engine::Color colour{1, 1, 1, 1};
  engine::Color ground{0, 0, 0, 0};
  float ground_line = 0;
  // A background whose picture the game changes (its stages): while `picture` shows one of
  // `pictures`, the bands take that entry of `colours`, `grounds` and `ground_lines`.
  engine::Ref<engine::ui::Image> picture;
  std::vector<std::string> pictures;
  std::vector<engine::Color> colours, grounds;
  std::vector<float> ground_lines;

 protected:
  void on_enable() override;
  void on_disable() override;
  void late_update() override;

 private:
  engine::Color found_{1, 1, 1, 1};
  engine::Color found_ground_{0, 0, 0, 0};
  float found_line_ = 0;
  std::string shown_;  // the picture whose colours are taken

  // Takes the colours listed for the picture shown, if it is listed.
  void follow_picture();
  void paint_camera() const;
};
