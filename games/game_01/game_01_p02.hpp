/*
 * Holds the scene references and sprite sets of a three-stage drag game built on the StageGamePage
 * loop. Lists such as m_Boxs, m_CorrectImages and m_AnimalClip are indexed by StageContent, while
 * m_Item and yoYo are indexed by answer position. Items call back into OnEvent, and the loop calls
 * the overridden hooks.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "game/effect_yoyo.hpp"
#include "game/stage_game_page.hpp"

class vemo_b_kor_game_01_Item;

// Game page of the face part game: three animals, each missing its ears, eyes
// or nose; the child drags the right one of two parts onto the empty place.
class vemo_b_kor_game_01_p02 : public StageGamePage {
 public:
  using SpriteRef = std::shared_ptr<engine::render::Sprite>;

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
  std::vector<SpriteRef> m_Boxs;
  std::vector<SpriteRef> m_CorrectImages;
  std::vector<SpriteRef> m_RabbitFrameState;
  std::vector<SpriteRef> m_BearFrameState;
  std::vector<SpriteRef> m_ElephantFrameState;
  // Wrong parts for content 0; Initialize draws one entry at random.
  std::vector<SpriteRef> m_WrongEars;
  std::vector<SpriteRef> m_WrongEyes;
  std::vector<SpriteRef> m_WrongNoses;
  // Position of the right piece in m_Item, drawn anew by Initialize for each stage.
  int m_iCorrectIndex = 0;

  // contents stays 0, so m_iMaxStage becomes 3. starBurst makes m_StarClip a required reference.
  vemo_b_kor_game_01_p02() : StageGamePage({.stages = 3, .starBurst = true}) {}

  void OnEvent() override;
  void ResetEffect();
  void CloseFocusEffect();
  void ShowNoticeEffect() override;
  void Initialize() override;

 protected:
  void OnStageEnd() override { CloseFocusEffect(); }
  void HidePlayObjects() override;
};
