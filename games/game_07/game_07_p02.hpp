#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/effect_yoyo.hpp"
#include "game/page_origin02.hpp"

// Game page of the hair, body and face game: a select button steps through the choices of
// the stage (0 hair, 1 body, 2 face); next and complete confirm, a back control goes back.
// Play starts at the face stage; a chosen face is animated and named, then the end popup.
class vemo_b_kor_game_07_p02 : public vemo_b_kor_game_page_origin02 {
 public:
  using SpriteRef = std::shared_ptr<engine::render::Sprite>;

  int m_iLimitStage = 0;
  int m_iStage = 0;
  int m_iLen = 0;
  engine::Ref<engine::Object> m_ResetBtn;
  engine::Ref<engine::ui::Button> m_SelectBtn;
  engine::Ref<engine::ui::Button> m_NextBtn;
  engine::Ref<EffectYoYo> m_CompleteBtn;
  std::array<int, 3> m_SelectIndex{2, 2, -1};
  engine::Ref<engine::ui::Image> m_Body;
  engine::Ref<engine::Object> m_DefaultBody;
  std::vector<SpriteRef> m_BodySprite;
  engine::Ref<engine::ui::Image> m_Hair;
  std::vector<SpriteRef> m_HairSprite;
  std::vector<engine::Ref<engine::anim::ClipPlayer>> m_FaceObj;
  engine::Ref<engine::Object> m_DefaultFaceObj;
  std::vector<engine::Ref<engine::Object>> m_GuideHand;
  std::vector<engine::Ref<EffectYoYo_Sprite>> m_Guide;
  engine::Ref<engine::Object> m_CompleteSound;
  bool m_IsFinish = false;
  bool m_IsInit = false;
  bool m_IsTouch = false;

  void OnEvent();
  void MoveNextStage();
  void MovePrevStage();
  void ResetGame();
  void ResetPage() override;
  void SetStage();
  void ShowEndingPopup();
  void ForceShowEndPopup();
  void ShowNoticeEffect() {}
  void Initialize() override {}
  void Clip_Callback(engine::anim::ClipPlayer*) {}

 protected:
  void on_enable() override;
  void on_disable() override;
  void update() override;
  void OnFirstStart() override;

 private:
  // "Nar_0<stage + 1>": the narration that introduces the stage.
  std::string StageNarration() const;
  void HideGuideHands();
  void ShowGuide();
  void StopNarration();
};
