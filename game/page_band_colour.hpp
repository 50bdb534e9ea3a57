#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"

// On a page's background object: while the page shows, the camera (and so the bands beside
// the 16:9 view) takes the page's colour.
class PageBandColour : public engine::Component {
 public:
  engine::Ref<engine::render::Camera> camera;
  engine::Color colour{1, 1, 1, 1};

 protected:
  void on_enable() override;
};
