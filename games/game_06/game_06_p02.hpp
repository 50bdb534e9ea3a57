#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "game/effect_yoyo.hpp"
#include "game/stage_game_page.hpp"

class vemo_b_kor_game_06_Item;

// Game page of the lens game: four of six animals, one per stage; the lens rises over the
// hidden animal, the question and the animal's sound play, then the child picks the animal of
// two cards. A star bursts over the right card (m_StarClip: one per card).
class vemo_b_kor_game_06_p02 : public StageGamePage {
 public:
  using SpriteRef = std::shared_ptr<engine::render::Sprite>;

  int m_iLimitStage = 4;
  engine::Ref<engine::Object> m_MagnifyingLens;
  engine::Ref<engine::ui::Image> m_AnimalImage;
  engine::Ref<engine::Object> m_MonkeyImage;
  std::vector<SpriteRef> m_AnimalSprite;
  engine::Ref<engine::Object> m_SelectScene;
  std::vector<engine::Ref<vemo_b_kor_game_06_Item>> m_Items;
  engine::Ref<engine::ui::Image> m_BG;
  std::vector<SpriteRef> m_BGSprite;
  engine::Ref<engine::ui::Image> m_MagnifyingLensInSelectScene;
  std::vector<SpriteRef> m_MagnifyingLensInSelectSceneSprite;
  bool m_BlinkFlag = false;
  bool m_IsBlink = false;
  float m_fBlinkTime = 0;
  std::vector<engine::Ref<EffectYoYo_Sprite>> m_yoyoSprite;
  int m_iWrongIndex = 0;
  int m_iCorrectIndex = 0;

  // Four stages from the six animals, shuffled on the first start (by ResetPage).
  vemo_b_kor_game_06_p02() : StageGamePage({.stages = 4, .contents = 6, .shuffleOnEnable = false, .starBurst = true}) {}

  void Initialize() override;
  void CallRoar();
  void ChangeScene();
  void OnEvent() override;
  // Stops the hint; with `noReblink` false the blink may come back a second later.
  void ResetEffect(bool noReblink);
  void ReBlink() { m_IsBlink = true; }
  // Nothing: half a minute idle repeats the choice instead (OnIdle).
  void ShowNoticeEffect() override {}
  engine::Routine FXDelaySndCall(std::string key, float delay);

 protected:
  void on_enable() override;
  void OnFirstStart() override { ResetPage(); }
  void OnIdle() override;
  void OnReset() override;
  void HidePlayObjects() override;

 private:
  // The animal of the current stage.
  int animal() const { return StageContent(); }
  // "Fx_0<a + 1>" with `suffix`: the animal's sound ("") or its name ("_1").
  static std::string animal_key(int a, const char* suffix = "");
  void HideHint();
};
