#pragma once
#include <memory>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "game/effect_yoyo.hpp"
#include "game/page_origin02.hpp"

class vemo_b_kor_game_01_Item;

// Game page of the face part game: three animals, each missing its ears, eyes or nose; the
// child drags the right one of two parts onto the empty place.
class vemo_b_kor_game_01_p02 : public vemo_b_kor_game_page_origin02 {
 public:
  using SpriteRef = std::shared_ptr<engine::render::Sprite>;

  int m_iStage = 0;
  bool m_IsLock = true;
  engine::Ref<engine::render::Camera> m_UICamera;
  engine::Ref<engine::ui::Image> m_BoxUI;
  std::vector<engine::Ref<engine::Object>> m_Frames;
  std::vector<engine::Ref<EffectYoYo>> m_FocusEffect;
  engine::Ref<engine::ui::Image> m_CorrectImage;
  engine::Ref<engine::ui::Image> m_WrongImage;
  std::vector<engine::Ref<vemo_b_kor_game_01_Item>> m_Item;
  std::vector<engine::Ref<EffectYoYo>> yoYo;
  std::vector<SpriteRef> m_EffectSprites;
  std::vector<engine::Ref<engine::Object>> m_AnimalClip;
  engine::Ref<engine::anim::ClipPlayer> m_StarClip;
  engine::Ref<engine::Object> m_ResetBtn;
  std::vector<SpriteRef> m_Boxs;
  std::vector<SpriteRef> m_CorrectImages;
  std::vector<SpriteRef> m_RabbitFrameState;
  std::vector<SpriteRef> m_BearFrameState;
  std::vector<SpriteRef> m_ElephantFrameState;
  std::vector<SpriteRef> m_WrongEars;
  std::vector<SpriteRef> m_WrongEyes;
  std::vector<SpriteRef> m_WrongNoses;
  int m_iCorrectIndex = 0;

  bool IsLock() const { return m_IsLock; }

  void ResetGame();
  void OnEvent();
  void ResetEffect();
  void TimeReset() { m_fTime = 0; }
  void EndEvent();
  void CloseFocusEffect();
  void ShowNoticeEffect();
  void ShowEndingPopup();
  void ResetPage() override;
  void Initialize() override;

 protected:
  void awake() override;
  void on_enable() override;
  void update() override;
  void on_destroy() override;

 private:
  int content() const;
  void OnStarFinished(engine::anim::ClipPlayer& clip);
  int starListener_ = 0;
};
