#pragma once
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "game/page_common.hpp"

// Base of every game page: the stage order shuffle, the idle-hint timer, the end popup with
// its sounds and buttons, the completion fireworks and the pulse of the retry button.
class vemo_b_kor_game_page_origin02 : public GamePageCommon {
 public:
  engine::Ref<engine::anim::ClipPlayer> m_EndPopup;
  engine::Ref<engine::Object> m_EndPopupBtns;
  std::vector<int> m_OrderStack;
  int m_iMaxStage = 0;
  bool m_IsCheckInteractive = false;
  float m_iLimitTime = 0;
  float m_fTime = 0;
  engine::Ref<engine::Object> completeEffectParticle_Group;
  std::vector<engine::Ref<engine::Object>> completePArticle_List;

  void RandomSort();
  virtual void ShowEndingSound();
  void ShowEndPopupBtn();
  void Clip_Callback(engine::anim::ClipPlayer* clip);
  virtual void ResetPage();
  void StartScaleObject(engine::Object* target, bool withRetry);
  void ResetScaleObject(engine::Object* target);
  engine::Routine PlaySound(std::string key, float delay, Action action);
  void ShowCompleteParticle();
  void HideCompleteParticle();

 protected:
  void awake() override;
  void on_destroy() override;

  // The end popup opens: m_EndPopup shows and plays "play_1", ShowEndingSound, and the retry
  // button pulses (with "Nar_Retry" 2 s later).
  void PlayEndPopup(engine::Object* retryButton);
  // One frame of the idle hint: adds the frame time to m_fTime; true when it reached
  // m_iLimitTime (the count restarts from 0).
  bool IdleHintDue();

 private:
  int endPopupListener_ = 0;
};
