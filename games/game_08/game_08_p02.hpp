#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/effect_yoyo.hpp"
#include "game/stage_game_page.hpp"

// Game page of the family game: three stages of three family members side by side; each
// touch says the member's name, celebrates and greys the member's face badge.
class vemo_b_kor_game_08_p02 : public StageGamePage {
 public:
  vemo_b_kor_game_08_p02() : StageGamePage({.stages = 3, .idleSeconds = 10, .shuffleOnEnable = false}) {}

  using Clips = std::vector<engine::Ref<engine::anim::ClipPlayer>>;
  using Sprites = std::vector<std::shared_ptr<engine::render::Sprite>>;

  Clips m_QuizTypeClip1;
  Clips m_QuizTypeClip2;
  Clips m_QuizTypeClip3;
  std::array<int, 3> m_iIndex{};
  Clips m_HandClip;
  std::vector<engine::Ref<engine::Object>> m_GuideHand;
  std::vector<engine::Ref<EffectYoYo>> m_GuideEffect;
  int m_iGuideIndex = 0;
  std::array<int, 3> m_QuizType1{2, 3, 4};
  std::array<int, 3> m_QuizType2{3, 2, 0};
  std::array<int, 3> m_QuizType3{1, 3, 5};
  Clips m_FamilyCorrectClip;
  std::vector<engine::Ref<engine::ui::Image>> m_FamilyFace;
  Sprites m_FamilyFaceSprite;
  Sprites m_FamilyFaceOffSprite;
  std::vector<engine::Ref<engine::ui::Button>> m_Btns;
  int iRan = 0;
  std::vector<int> m_List;
  std::array<bool, 3> m_IsCorrect{};
  Clips m_StarClipList;
  std::vector<engine::Ref<engine::Object>> m_Bubble;
  int _Index = 0;
  float delayTime = 0.7f;
  std::vector<int> iIndexList;

  using StageGamePage::OnEvent;
  void OnEvent(int i);
  void OnTouch(int i) { OnEvent(i); }
  void Initialize() override { SetStage(); }
  void SetStage();
  void ShowGuide();
  void HideEffect1() { HideStar(0); }
  void HideEffect2() { HideStar(1); }
  void HideEffect3() { HideStar(2); }
  void DelayEnding();
  void Clip_Callback(engine::anim::ClipPlayer* clip);

 protected:
  void awake() override;
  void on_enable() override;
  void on_destroy() override;
  void OnFirstStart() override { ResetPage(); }
  void OnReset() override { m_IsLock = false; }
  // Ten quiet seconds: the question again.
  void ShowNoticeEffect() override;

 private:
  // The member animations of position 0, 1 or 2.
  const Clips& PositionClips(int position) const;
  const std::array<int, 3>& QuizType(int kind) const;
  void HideStar(int position);
  void SetButtons(bool touchable);
  void HideGuide();
  // Every clip of the page whose end of sequence the page watches.
  std::vector<engine::anim::ClipPlayer*> WatchedClips() const;
  std::vector<std::pair<engine::anim::ClipPlayer*, int>> listeners_;
};
