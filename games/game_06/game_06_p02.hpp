#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "game/effect_yoyo.hpp"
#include "game/page_origin02.hpp"

class vemo_b_kor_game_06_Item;

// Game page of the lens game: four of six animals, one per stage; the lens rises over the
// hidden animal, the question and the animal's sound play, then the child picks the animal of
// two cards.
class vemo_b_kor_game_06_p02 : public vemo_b_kor_game_page_origin02 {
 public:
  using SpriteRef = std::shared_ptr<engine::render::Sprite>;

  int m_iLimitStage = 4;
  int m_iStage = 0;
  std::vector<engine::Ref<engine::anim::ClipPlayer>> m_StarClip;
  engine::Ref<engine::Object> m_ResetBtn;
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

  void ResetGame();
  void Initialize() override;
  void CallRoar();
  void ChangeScene();
  void OnEvent();
  void EndEvent();
  // Stops the hint; with `noReblink` false the blink may come back a second later.
  void ResetEffect(bool noReblink);
  void ReBlink() { m_IsBlink = true; }
  void ShowNoticeEffect() {}
  engine::Routine FXDelaySndCall(std::string key, float delay);
  void ResetPage() override;
  void ShowEndingPopup();

 protected:
  void awake() override;
  void on_enable() override;
  void update() override;
  void on_destroy() override;
  void OnFirstStart() override { ResetPage(); }

 private:
  // The animal of the current stage.
  int animal() const;
  // "Fx_0<a + 1>" with `suffix`: the animal's sound ("") or its name ("_1").
  static std::string animal_key(int a, const char* suffix = "");
  void HideHint();
  void OnStarFinished(engine::anim::ClipPlayer& clip);
  std::vector<std::pair<engine::anim::ClipPlayer*, int>> starListeners_;
};
