#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/core/ref.hpp"
#include "game/page_origin02.hpp"

inline constexpr const char* kStageGamePage = "StageGamePage";

// The stage loop of the game pages, between the base game page and a game's
// page:
//   on_enable: m_iMaxStage (the contents to draw from), m_iLimitTime, the
//   order shuffle (unless the game shuffles on its first start), stage 0;
//   Initialize (the game's): set up stage m_iStage with content
//   StageContent(); OnEvent (the game's): the right answer; as a rule
//   PlayStarBurst and SucceedThenEndEvent; EndEvent: next stage, or
//   ShowEndingPopup after StageCount() stages; ShowEndingPopup:
//   HidePlayObjects, the end popup "play_1", ShowEndingSound, the retry
//   pulse; ResetGame (retry button): the touch sound, ResetPage: new order,
//   stage 0, Initialize.
// While m_IsCheckInteractive, m_iLimitTime seconds without progress call
// OnIdle (ShowNoticeEffect unless the game says otherwise).
class StageGamePage : public vemo_b_kor_game_page_origin02 {
 public:
  int m_iStage = 0;
  bool m_IsLock = true;
  // The star bursts: one, or one per answer position.
  std::vector<engine::Ref<engine::anim::ClipPlayer>> m_StarClip;
  engine::Ref<engine::Object> m_ResetBtn;

  bool IsLock() const { return m_IsLock; }
  // The content index of the current stage, m_OrderStack[m_iStage] (0 past the
  // end).
  int StageContent() const;
  // Stages of one play; a game may draw them from more contents (m_iMaxStage).
  int StageCount() const { return rules_.stages; }

  virtual void OnEvent() {}
  void EndEvent();
  void ShowEndingPopup();
  void ResetGame();
  void ResetPage() override;
  void TimeReset() { m_fTime = 0; }
  void InitializeBound() { Initialize(); }

 protected:
  struct StageRules {
    int stages = 1;
    int contents = 0;  // the shuffled contents the stages take in turn; 0: one per stage
    float idleSeconds = 30;
    bool shuffleOnEnable = true;
    bool starBurst = false;  // the page plays PlayStarBurst: m_StarClip is required
  };
  explicit StageGamePage(StageRules rules) : rules_(rules) {}

  void awake() override;
  void CheckReferences() override;
  void on_destroy() override;
  void on_enable() override;
  void update() override;

  // Hooks of the loop.
  virtual void ShowNoticeEffect() {}  // the idle hint
  virtual void OnIdle() { ShowNoticeEffect(); }
  virtual void OnStageEnd() {}        // in EndEvent, after m_iStage moved on
  virtual void HidePlayObjects() {}   // before the end popup shows
  virtual void OnReset() {}           // in ResetPage, before Initialize

  // The star burst at `position`: that star shown on "play_1"; it hides itself
  // when the pass is over.
  void PlayStarBurst(int position = 0);
  void HideStars();
  // Plays `key` as the page's narration (kept in naSndItem) and then EndEvent; the stage
  // ends even when another narration cuts it short.
  void SucceedThenEndEvent(const std::string& key);

 private:
  void OnStarFinished(engine::anim::ClipPlayer& clip);
  StageRules rules_;
  std::vector<std::pair<engine::Ref<engine::anim::ClipPlayer>, int>> starListeners_;
};
