#pragma once
#include "engine/anim/clip_player.hpp"
#include "game/page_origin01.hpp"

// Title page of the feeding game: a crunch, then the title narration, then the next button twinkles.
class vemo_b_kor_game_05_p01 : public vemo_b_kor_game_page_origin01 {
 public:
  engine::Ref<engine::anim::ClipPlayer> m_WordClip;

  void PlayTitle();
  void DelayShowTitleObj() { ++m_iIndex; }
  void ShowRightBtn();

 protected:
  void awake() override;
  void on_destroy() override;
  void Initialize() override;

 private:
  int wordListener_ = 0;
};
