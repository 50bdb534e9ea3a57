#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/collider2d.hpp"
#include "game/effect_yoyo.hpp"

class vemo_b_kor_game_09_p02;

// One blinking greeting card; a touch hides it and hands its number to the game page.
class vemo_b_kor_game_09_item : public engine::Component {
 public:
  engine::Ref<vemo_b_kor_game_09_p02> master;
  engine::Ref<engine::input::BoxCollider2D> boxCollider2D;
  std::string m_Name;
  engine::Vec3 m_OriginPos;
  engine::Ref<EffectYoYo> m_yoyo;
  int m_iIndex = 0;

  void OnEvent();
  void ReturnOriginPosition();
  void EffectReset();

 protected:
  void awake() override;
  void on_enable() override;
  void start() override;
};
