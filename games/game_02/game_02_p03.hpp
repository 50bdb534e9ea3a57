#pragma once
#include <vector>

#include "engine/ui/button.hpp"
#include "game/effect_yoyo.hpp"
#include "game/page_common.hpp"

// The four dressing missions (top, trousers, shoes, hat): two pieces offered in each; the
// chosen one is put on the figure and the next mission follows 2 s later.
class vemo_b_kor_game_02_p03 : public GamePageCommon {
 public:
  using Buttons = std::vector<engine::Ref<engine::ui::Button>>;
  using Objects = std::vector<engine::Ref<engine::Object>>;
  using Blinks = std::vector<engine::Ref<EffectYoYo>>;

  engine::Ref<engine::Object> master;
  Blinks m_Effect;
  Objects m_Person;
  Objects m_GAFPerson;
  Blinks m_BoyEmpty;
  Blinks m_GirlEmpty;
  Buttons m_BoxBtn;
  Buttons m_TopBtn;
  Buttons m_PantsBtn;
  Buttons m_ShoesBtn;
  Buttons m_HatBtn;
  Blinks m_CommonEmpty;
  Objects m_ClothesItem;
  Objects m_ClothesTop;
  Objects m_ClothesPants;
  Objects m_ClothesShoes;
  Objects m_ClothesHat;
  int m_iMaxStage = 4;
  bool m_IsCheckInteractive = false;
  float m_iLimitTime = 30;
  float m_fTime = 0;
  bool m_IsInit = false;
  int m_iStage = 0;
  int m_iSelectIndex = 0;

  void SelectClothes(int k);
  void NextMission();
  void PrevMission();
  void ShowNoticeEffect();
  void ResetPage();
  void Initialize() override;

 protected:
  void awake() override;
  void on_enable() override { ResetPage(); }
  void update() override;
  void OnFirstStart() override {}

 private:
  int Mode() const;
  const Buttons& MissionButtons(int stage) const;
  // "Nar_02" .. "Nar_05": the narration of the current mission.
  std::string MissionKey() const;
  void SetMissionButtons(bool interactable);
};
