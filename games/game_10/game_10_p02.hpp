#pragma once
#include <memory>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/effect_yoyo.hpp"
#include "game/page_origin02.hpp"

// Game page of the friend-behind-the-door game: in each of three stages a friend knocks, the
// question and the friend's voice follow while the right one of two answer buttons blinks;
// the right pick opens the door, the friend comes in, a star bursts and the friend greets.
class vemo_b_kor_game_10_p02 : public vemo_b_kor_game_page_origin02 {
 public:
  using SpriteRef = std::shared_ptr<engine::render::Sprite>;

  engine::Ref<engine::anim::ClipPlayer> m_StarClip;
  engine::Ref<engine::anim::ClipPlayer> m_Door;
  int m_iStage = 0;
  int m_iLimiteStage = 3;
  engine::Ref<engine::ui::Image> m_Pic;
  SpriteRef m_PicOrigin;
  std::vector<SpriteRef> m_PicSprite;
  engine::Ref<engine::ui::Image> m_Friend;
  std::vector<SpriteRef> m_FriendSprite;
  std::vector<engine::Ref<engine::ui::Button>> m_BtnItem;
  std::vector<SpriteRef> m_FriendButtonSprite;
  engine::Ref<engine::Object> m_ResetBtn;
  engine::Ref<engine::Object> m_HandImage;
  engine::Ref<EffectYoYo> m_GuideImage;
  engine::Vec3 m_OriginPos;
  std::vector<engine::Vec3> m_StickerPos;
  std::vector<engine::Ref<engine::Object>> m_StickerObj;
  std::vector<engine::Ref<EffectYoYo>> m_Yoyo;
  std::vector<SpriteRef> m_EffectYoyoSprite;
  int m_iCorrectIndex = 0;

  void OnEvent(int i);
  void ShowNoticeEffect();
  void ResetGame();
  int ReturnRandomIndex(int i);
  void ResetPage() override;
  void SetStage();
  void HideNoticeEffect();
  void EndEvent();
  void ShowEndingPopup();
  void Clip_Callback(engine::anim::ClipPlayer* clip);

 protected:
  void awake() override;
  void on_enable() override;
  void update() override;
  void on_destroy() override;
  void OnFirstStart() override;

 private:
  // The animal of the stage.
  int Animal() const;
  // `key` into the narration slot, with the stage animal's voice after it when asked.
  void NarrationThen(const std::string& key, bool voiceAfter);
  void Question();
  void Arrived();
  void SetButton(int button, int animal);
  int starListener_ = 0;
  int doorListener_ = 0;
};
