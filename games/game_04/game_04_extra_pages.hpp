#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"

// Behaviours of the colouring game that do nothing; the second only holds fields.
class vemo_b_kor_game_04_p03 : public engine::Component {};

class vemo_b_kor_game_04_p04 : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> m_BG;
  engine::Ref<engine::render::SpriteRenderer> m_BGRenderer;
  std::vector<std::shared_ptr<engine::render::Sprite>> m_BGSprite;
  std::shared_ptr<engine::render::Sprite> m_SelectBG;
  engine::Ref<engine::Object> m_ScreenShotCamera;
};
