/*
 * Declares the result page, whose enable, disable and destroy hooks drive the display, the reset
 * and the removal of clip listeners.
 */
#pragma once
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "game/page_common.hpp"

// The dressed figure with its effects, the end sounds, the retry button and the fireworks.
class vemo_b_kor_game_02_p04 : public GamePageCommon {
 public:
  using Objects = std::vector<engine::Ref<engine::Object>>;

  // Indexed by the manager's figure mode, while the clothes lists below are indexed by the stored
  // choice of their mission.
  Objects m_GAFResultPerson;
  Objects m_ResultTop;
  Objects m_ResultBottom;
  Objects m_ResultShoes;
  Objects m_ResultHat;
  engine::Ref<engine::Object> m_EndPopupBtns;
  engine::Ref<engine::anim::ClipPlayer> m_EndPopup;
  engine::Ref<engine::Object> m_ResetBtn;
  // ShowResult starts these at frame 0, and Clip_Callback hides each one when it finishes.
  std::vector<engine::Ref<engine::anim::ClipPlayer>> m_Effect;
  engine::Ref<engine::Object> completeEffectParticle_Group;
  Objects completePArticle_List;

  void ResetGame();
  void ShowResult();
  void ShowCompleteParticle();
  void HideCompleteParticle();
  void ResetPage();
  void Clip_Callback(engine::anim::ClipPlayer* clip);

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  void OnFirstStart() override {}

 private:
  void ResetEffects();
  // Pairs a watched clip with its listener id, which on_destroy needs to remove it.
  std::vector<std::pair<engine::Ref<engine::anim::ClipPlayer>, int>> listeners_;
};
