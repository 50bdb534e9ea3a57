#pragma once
#include <memory>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "game/stage_game_page.hpp"

class vemo_b_kor_game_11_DragItem;
class vemo_b_kor_game_11_item;

// Game page of the shape game: four of six shapes, each a background with its target and two
// shape cards; the matching card (blinking) dragged onto the target or tapped finishes it, a
// sparkle plays there, and the stage ends when the target's animation is over.
class vemo_b_kor_game_11_p02 : public StageGamePage {
 public:
  using SpriteRef = std::shared_ptr<engine::render::Sprite>;

  engine::Ref<engine::anim::ClipPlayer> m_CharacterClip;
  engine::Ref<engine::render::Camera> m_UICamera;
  int m_iCorrectIndex = 0;
  std::vector<engine::Ref<vemo_b_kor_game_11_item>> m_Items;
  std::vector<engine::Ref<vemo_b_kor_game_11_DragItem>> m_DragItems;
  std::vector<engine::Vec3> m_OriginPos;
  engine::Ref<engine::ui::Image> m_BG;
  std::vector<SpriteRef> m_BGSprite;
  std::vector<SpriteRef> m_ShapeSprite;
  engine::Ref<engine::anim::ClipPlayer> m_Effect;
  engine::Ref<engine::Object> m_EffectObj;
  std::vector<engine::Ref<engine::ui::Image>> m_YoyoImage;
  std::vector<SpriteRef> m_YoyoSprite;
  std::vector<engine::Vec3> _Pos;

  // Six shapes, four stages; the order is drawn by the first start's reset.
  vemo_b_kor_game_11_p02() : StageGamePage({.stages = 6, .shuffleOnEnable = false}) {}

  void OnClickEvent(int i);
  void OnEvent() override;
  void OnEndEvent();
  void SetStage();
  int ReturnRandomIndex(int i);
  void StartBlink();
  void StopBlink();
  void Clip_Callback(engine::anim::ClipPlayer* clip);

 protected:
  void awake() override;
  void on_destroy() override;
  void on_enable() override;
  void update() override;
  void OnFirstStart() override;
  void OnReset() override;
  void Initialize() override { SetStage(); }

 private:
  engine::Routine FirstTask();
  int shape() const { return StageContent(); }
  void SetCardsTouchable(bool on);
  bool taskStarted_ = false;  // the first task narration has played (the page has its sound table)
  int effectListener_ = 0;
  int characterListener_ = 0;
};
