#pragma once
#include "engine/anim/clip_player.hpp"
#include "game/page_origin01.hpp"

// Title page of the lens game: the elephant trumpets, the title narration plays over the title
// word, then the next button twinkles.
class vemo_b_kor_game_06_p01 : public vemo_b_kor_game_page_origin01 {
 public:
  engine::Ref<engine::anim::ClipPlayer> m_WordClip;

  void Initialize() override;
  void PlayTitle();
  void Clip_Callback(engine::anim::ClipPlayer* clip);

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  int wordListener_ = 0;
};
