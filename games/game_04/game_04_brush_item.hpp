#pragma once
#include "engine/anim/clip_player.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"

// One brush of the colouring stage: rises with a dab of paint when chosen, lowers again.
class vemo_b_kor_game_04_BrushItem : public engine::Component {
 public:
  engine::Color m_Color{1, 1, 1, 1};  // the colour it paints
  // Both positions are overwritten in awake(), whatever value was set before.
  engine::Vec3 m_OriginPosition;
  engine::Vec3 m_GoalPosition;
  engine::Ref<engine::anim::ClipPlayer> m_EffectClip;
  engine::Ref<engine::Object> m_Mark;
  engine::Ref<engine::ui::Button> m_Btn;

  static constexpr float kLoweredY = -250;
  static constexpr float kRaisedY = -90;

  void Reset();
  void ForceOriginPos();
  void Show();
  bool IsShown() const { return shown_; }

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  float LocalX() const;
  void MoveTo(engine::Vec3 to, float seconds);
  void Lower();
  bool shown_ = false;
  // 0 means that no listener was added.
  int clipListener_ = 0;
};
