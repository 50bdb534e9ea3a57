#pragma once
#include <memory>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "game/page_origin02.hpp"

class vemo_b_kor_game_12_item;

// Game page of the car sticker game: four of ten sticker designs in a box beside a car; each
// dropped on the car stays where it was let go, with a sparkle. When all four are on, the box
// goes, the engine starts, the road scrolls by without end and the end popup follows.
class vemo_b_kor_game_12_p02 : public vemo_b_kor_game_page_origin02 {
 public:
  using SpriteRef = std::shared_ptr<engine::render::Sprite>;

  engine::Ref<engine::render::Camera> m_UICamera;
  engine::Ref<engine::Object> m_ResetBtn;
  std::vector<engine::Ref<vemo_b_kor_game_12_item>> m_Items;
  engine::Ref<engine::Object> m_BG;
  std::vector<engine::Ref<engine::Object>> m_BGImage;
  std::vector<SpriteRef> m_CarSprite;
  std::vector<SpriteRef> m_CarShadowSprite;
  std::vector<SpriteRef> m_CarSticker;
  std::vector<engine::Ref<engine::ui::Image>> m_StickerArray;
  bool m_IsScroll = false;
  bool m_IsLock = false;
  int m_iStack = 1;
  engine::Ref<engine::Object> m_EffectObj;
  engine::Ref<engine::anim::ClipPlayer> m_EffectClip;
  engine::Ref<engine::Object> m_Box;
  bool m_IsGuideFlag = false;
  std::vector<bool> m_IsFlag;

  void OnEvent(int pos, float pos_x, float pos_y, float pos_z);
  void Wrong(int len);
  void ShowGuideEffect();
  void ResetPage() override;
  void ResetGame();
  void ShowEndingPopup();
  void Clip_Callback(engine::anim::ClipPlayer* clip);

 protected:
  void awake() override;
  void on_destroy() override;
  void on_enable() override;
  void update() override;
  void OnFirstStart() override;

 private:
  engine::Routine FirstTask();
  void StartTask();
  void Scroll(float dt);
  int effectListener_ = 0;
};
