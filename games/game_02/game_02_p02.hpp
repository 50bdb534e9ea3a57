#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "game/page_common.hpp"

// Choice of the figure to dress: a boy or a girl, each in a blinking frame.
class vemo_b_kor_game_02_p02 : public GamePageCommon {
 public:
  using SpriteRef = std::shared_ptr<engine::render::Sprite>;

  int m_iMode = 0;
  std::vector<engine::Ref<engine::ui::Image>> m_Person;
  std::vector<SpriteRef> m_BoySprite;
  std::vector<SpriteRef> m_GirlSprite;
  std::vector<engine::Ref<engine::ui::Image>> m_Frame;
  float f = 1;
  // Alpha step of the frames per sixtieth of a second.
  float m_value = 0.05f;
  bool m_IsCheck = false;
  engine::Color color{1, 1, 1, 1};

  void SelectMode(int i);
  void ResetPage();

 protected:
  void awake() override;
  void on_enable() override { ResetPage(); }
  void update() override;
  void OnFirstStart() override {}

 private:
  void PaintFrames(float alpha);
};
