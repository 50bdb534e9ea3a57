#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"

class vemo_b_kor_game_04_p02;

// The colourable picture of one mode: its image fills with the pattern of the chosen brush.
class vemo_b_kor_game_04_Item : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> m_Image;
  std::vector<std::shared_ptr<engine::render::Sprite>> m_Pattern;
  bool m_IsFill = false;
  bool m_IsClickable = false;
  int m_iPattern = -1;
  engine::Ref<vemo_b_kor_game_04_p02> master;

  // Fills the picture with the stored pattern: 0.05 a frame the first time, at once after.
  void FillColor();
  void SetColor(int i) { m_iPattern = i; }
  // Clears the fill.
  void Reset();

 private:
  void FillEnded();
};
