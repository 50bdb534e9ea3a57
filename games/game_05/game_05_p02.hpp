#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "game/stage_game_page.hpp"

class vemo_b_kor_game_05_Item;

// Game page of the feeding game: four animals rise one after another beside an
// empty dish; the child drags the animal's own food of two onto the dish.
class vemo_b_kor_game_05_p02 : public StageGamePage {
 public:
  using SpriteRef = std::shared_ptr<engine::render::Sprite>;

  engine::Ref<engine::render::Camera> m_UICamera;
  int m_iCorrectIndex = 0;
  std::vector<engine::Ref<vemo_b_kor_game_05_Item>> m_Items;
  std::vector<engine::Ref<engine::anim::ClipPlayer>> m_AnimalClip;
  std::vector<engine::Ref<engine::Object>> m_AnimalObj;
  std::vector<int> m_WrongFoodList;
  std::vector<SpriteRef> m_FoodImage;
  engine::Ref<engine::ui::Image> m_FoodInDish;
  std::vector<SpriteRef> m_FoodInDishImage;
  std::vector<SpriteRef> m_EmptyFood;
  std::vector<engine::Ref<engine::ui::Image>> m_BlinkImage;
  std::vector<SpriteRef> m_BlinkSprite;

  // The order stack is shuffled on the first start (by ResetPage), not on
  // activation.
  vemo_b_kor_game_05_p02() : StageGamePage({.stages = 4, .shuffleOnEnable = false, .starBurst = true}) {}

  // The food index of each stage: the stage order itself.
  const std::vector<int>& FoodList() const { return m_OrderStack; }

  void OnEvent() override;
  void Initialize() override;
  void StartBlink();
  void StopBlink();
  engine::Routine FXDelaySndCall(std::string key, float delay);
  void ResetEffect();
  void ResetTime() { m_fTime = 0; }
  void CloseFocusEffect();

 protected:
  void awake() override;
  void OnFirstStart() override { ResetPage(); }
  void ShowNoticeEffect() override;
  void OnStageEnd() override;
  void HidePlayObjects() override;
  void OnReset() override;

 private:
  int food() const;
  int animal() const;
  void Arrived();
  void TaskNarration();
  void Blink();
};
