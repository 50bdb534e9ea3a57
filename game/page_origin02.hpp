#pragma once
#include <string>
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
  // The right answer is in and the stage ends: the idle hint stops, and StageEnding() holds
  // until the stage-end follow-up runs or the page is reset.
  void BeginStageEnd();
  // BeginStageEnd, then `keys` one after the other into the narration slot and `then` `delay` s
  // after the last: no other narration or sound call can drop the end of the stage.
  void EndStageAfter(std::vector<std::string> keys, Action then, float delay = 0);
  bool StageEnding() const { return stageEnding_; }
  virtual void ShowEndingSound();
  void ShowEndPopupBtn();
  void Clip_Callback(engine::anim::ClipPlayer* clip);
  virtual void ResetPage();
  // Pulses `target`; `withRetry` at a game's end: counts the finished play and invites to
  // retry ("Nar_Retry" 2 s later).
  void StartScaleObject(engine::Object* target, bool withRetry);
  void ResetScaleObject(engine::Object* target);
  engine::Routine PlaySound(std::string key, float delay, Action action);
  void ShowCompleteParticle();
  void HideCompleteParticle();

 protected:
  void awake() override;
  void on_disable() override;
  void on_destroy() override;

  // The end popup opens: m_EndPopup shows and plays "play_1", ShowEndingSound, and the retry
  // button pulses (with "Nar_Retry" once the end lines are said, 2 s later at the earliest).
  void PlayEndPopup(engine::Object* retryButton);
  // One frame of the idle hint: adds the frame time to m_fTime; true when it reached
  // m_iLimitTime (the count restarts from 0).
  bool IdleHintDue();

 private:
  // "Nar_Retry" 2 s after the pulse starts, once the end lines and any narration are over.
  engine::Routine RetryLine();
  engine::RoutineId endingLines_{};
  int endPopupListener_ = 0;
  bool stageEnding_ = false;
  engine::Ref<engine::Object> pulsed_;
};
