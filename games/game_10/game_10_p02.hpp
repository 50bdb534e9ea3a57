#pragma once
#include <memory>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/effect_yoyo.hpp"
#include "game/stage_game_page.hpp"

// Game page of the friend-behind-the-door game: in each of three stages a friend knocks, the
// question and the friend's voice follow while the right one of two answer buttons blinks;
// the right pick opens the door, the friend comes in, a star bursts and the friend greets.
class vemo_b_kor_game_10_p02 : public StageGamePage {
 public:
  using SpriteRef = std::shared_ptr<engine::render::Sprite>;

  engine::Ref<engine::anim::ClipPlayer> m_Door;
  int m_iLimiteStage = 3;
  engine::Ref<engine::ui::Image> m_Pic;
  SpriteRef m_PicOrigin;
  std::vector<SpriteRef> m_PicSprite;
  engine::Ref<engine::ui::Image> m_Friend;
  std::vector<SpriteRef> m_FriendSprite;
  std::vector<engine::Ref<engine::ui::Button>> m_BtnItem;
  std::vector<SpriteRef> m_FriendButtonSprite;
  engine::Ref<engine::Object> m_HandImage;
  engine::Ref<EffectYoYo> m_GuideImage;
  engine::Vec3 m_OriginPos;
  std::vector<engine::Vec3> m_StickerPos;
  std::vector<engine::Ref<engine::Object>> m_StickerObj;
  std::vector<engine::Ref<EffectYoYo>> m_Yoyo;
  std::vector<SpriteRef> m_EffectYoyoSprite;
  int m_iCorrectIndex = 0;

  // Three stages from the six friends, shuffled on the first start.
  vemo_b_kor_game_10_p02() : StageGamePage({.stages = 3, .contents = 6, .shuffleOnEnable = false, .starBurst = true}) {}

  // Answer button i.
  void OnEvent(int i);
  // The hint button: the title line, then the friend's voice.
  void ShowNoticeEffect() override;
  int ReturnRandomIndex(int i);
  void SetStage();
  void HideNoticeEffect();
  // The door's end: it stays open and the friend comes in.
  void Clip_Callback(engine::anim::ClipPlayer* clip);

 protected:
  void awake() override;
  void on_enable() override;
  void on_destroy() override;
  void OnFirstStart() override;
  void Initialize() override { SetStage(); }
  // The right pick.
  void OnEvent() override;
  // Half a minute idle: the question, then the friend's voice.
  void OnIdle() override;

 private:
  // The animal of the stage.
  int Animal() const;
  // `key` into the narration slot, with the stage animal's voice after it when asked.
  void NarrationThen(const std::string& key, bool voiceAfter);
  void Question();
  void Arrived();
  void SetButton(int button, int animal);
  int doorListener_ = 0;
};
