#pragma once
#include <memory>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/effect_yoyo.hpp"
#include "game/page_origin02.hpp"

// The item class names this page as its master, so forward declarations keep the two headers from
// including each other.
class vemo_b_kor_game_04_Item;
class vemo_b_kor_game_04_BrushItem;

// Game page of the colouring game, with three stages of its own: the choice of a picture,
// colouring it with brushes, and the finished picture that can be saved to the gallery.
class vemo_b_kor_game_04_p02 : public vemo_b_kor_game_page_origin02 {
 public:
  using SpriteRef = std::shared_ptr<engine::render::Sprite>;
  using ObjectRef = engine::Ref<engine::Object>;

  bool m_IsInit = false;
  bool m_IsCompleteBtn = false;
  int m_iMode = -1;
  int m_iBrushIndex = -1;
  engine::Ref<engine::ui::Button> m_PrevBtn;
  engine::Ref<engine::ui::Button> m_UIBackBtn;
  engine::Ref<engine::ui::Image> m_BG;
  int m_iCurrentStage = 0;
  SpriteRef m_SelectBG;
  engine::Ref<engine::ui::Image> m_SelectImage;
  std::vector<SpriteRef> m_SelectSprite;
  ObjectRef m_SelectClip;
  std::vector<engine::Ref<engine::ui::Button>> m_SelectModeBtn;
  std::vector<engine::Ref<engine::render::SpriteRenderer>> m_EffectYoyoSprite;
  engine::Ref<engine::ui::Image> m_LineImage;
  engine::Ref<engine::render::SpriteRenderer> m_BGRenderer;
  std::vector<SpriteRef> m_BGSprite;
  ObjectRef m_EffectMasterObj;
  ObjectRef m_ScreenShotCamera;
  ObjectRef m_SelectPanel;
  ObjectRef m_ResultPanel;
  std::vector<engine::Ref<vemo_b_kor_game_04_Item>> m_GameItem;
  std::vector<engine::Ref<vemo_b_kor_game_04_BrushItem>> m_Brushes;
  std::vector<ObjectRef> m_LadyBug;
  std::vector<ObjectRef> m_Hat;
  std::vector<ObjectRef> m_Butterfly;
  std::vector<ObjectRef> m_Car;
  engine::Ref<engine::ui::Image> m_PalletLine;
  std::vector<SpriteRef> m_PalletSprite;
  ObjectRef m_UIController;
  ObjectRef m_SaveBtn;
  engine::Ref<engine::ui::Button> m_CompleteBtn;
  engine::Ref<engine::ui::Button> m_UndoBtn;

  static constexpr int kStages = 3;

  void SelectMode(int i);
  void SelectBrush(int i);
  void OnClickComplete();
  void MovePrevStage();
  void MoveNextStage();
  void ResetGame();
  void SetCurrentPage(int stage);
  void GetBG();
  void ResetPage() override;
  void TwinkleEffect();
  // Takes the last fill of the picture back (the undo button).
  void UndoFill();

  // The finished picture of `mode` in the pattern of `brush` (nullptr outside the lists).
  engine::Object* FinishedPicture(int mode, int brush) const;
  void SetCompleteInteractable(bool on);
  // What the picture being coloured asks of the page.
  bool CanColour() const { return m_iCurrentStage == 1; }
  engine::Color BrushColor(int brush) const;
  // A region took a colour (`wholePicture`: the last blank one).
  void OnRegionFilled(bool wholePicture);
  // A region touched before any brush: the colouring line again.
  void AskForBrush();

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void update() override;
  void OnFirstStart() override;

 private:
  void ShowBackground(const SpriteRef& sprite);
  void SetModeButtonsInteractable(bool on);
  void ResetItems(bool hide);
  // Hides the finished picture of `mode` in every colour.
  void HideFinished(int mode);
  void BlinkLine();
  void StopLine();
  void EnterChoice();
  void EnterColouring();
  void EnterResult();
  void ReadyForTouch();
  void UpdateUndoButton();
  vemo_b_kor_game_04_Item* CurrentItem() const;
};
