#pragma once
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_events.hpp"

// One region of a picture to colour. Its image is the region's shape, touched where the shape
// is (alpha hit test) and filled in a brush's colour; the same region of the finished picture
// (the one the gallery saves) takes that colour with it.
class vemo_b_kor_game_04_Region : public engine::Component, public engine::ui::PointerDownHandler {
 public:
  engine::Ref<engine::ui::Image> m_Image;
  engine::Ref<engine::render::SpriteRenderer> m_Finished;
  int m_iColor = -1;  // the brush whose colour it has; -1: not coloured

  // Takes brush `brush`'s `colour`, filling 0.05 a frame when `animate` (else at once); `done`
  // runs when it is full.
  void Paint(int brush, engine::Color colour, bool animate, std::function<void()> done = nullptr);
  // Not coloured again, at once.
  void Clear();
  bool IsFilling() const { return filling_; }

  void on_pointer_down(const engine::ui::PointerEventData& e) override;

 private:
  void ShowColour(engine::Color colour, float fill);
  bool filling_ = false;
};
