#pragma once
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"

class vemo_b_kor_game_03_p02;

// One virus spot on the girl: a wobbling virus, its tap area ("Touch", two levels down), the
// guide (pointer and blinking ring), two brushes that scrub it away, a star and a death clip.
class vemo_b_kor_game_03_enemy : public engine::Component {
 public:
  bool m_IsTop = false;
  int m_iIndex = 0;
  int m_EnemyIndex = 0;
  engine::Ref<engine::Object> m_Parent;
  std::vector<engine::Ref<engine::anim::ClipPlayer>> m_Clips;
  engine::Ref<engine::anim::ClipPlayer> m_TopClip;
  engine::Ref<engine::anim::ClipPlayer> m_DeathClip;
  engine::Ref<engine::input::BoxCollider2D> coliider2D;
  engine::Ref<engine::Object> m_InteractiveGuide;
  engine::Ref<engine::render::SpriteRenderer> m_Blink;
  int m_iCount = 0;
  std::vector<engine::Vec3> m_OriginBrushPos = std::vector<engine::Vec3>(2);
  std::vector<engine::Ref<engine::Object>> m_Brush;
  std::vector<engine::Vec3> m_BrushPos = std::vector<engine::Vec3>(2);
  int m_iBrushIndex = 0;
  engine::Ref<engine::anim::ClipPlayer> m_StarClip;
  engine::Vec3 m_Scale{1.1f, 1.1f, 1.1f};
  engine::Vec3 m_VirusOriginPos;
  engine::Vec3 m_VirusPos;
  bool m_IsBlink = false;
  engine::Ref<vemo_b_kor_game_03_p02> master;
  bool m_IsGuide = false;
  bool m_IsShow = false;

  bool IsGuide() const { return m_IsGuide; }
  void SetIsGuide(bool value) { m_IsGuide = value; }
  bool IsShow() const { return m_IsShow; }

  void Show();
  void OnEvent();
  void Reset();
  void ShowGuide();
  void HideGuide();
  void HideBrush(int spot);
  void VirusAction();
  void OnceActive();
  void OnceUnactive();
  engine::Routine Death();

 protected:
  void awake() override;

 private:
  // The clip shown now: the top clip of a top spot, else the chosen variant.
  engine::anim::ClipPlayer* ShownClip() const;
  void BrushesHome();
};
