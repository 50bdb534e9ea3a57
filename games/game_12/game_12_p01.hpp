#pragma once
#include "engine/anim/clip_player.hpp"
#include "game/page_origin01.hpp"

// Title page of the car sticker game: the title word plays once and rests on its last frame,
// the title narration plays and the next button twinkles.
class vemo_b_kor_game_12_p01 : public vemo_b_kor_game_page_origin01 {
 public:
  engine::Ref<engine::anim::ClipPlayer> m_WordClip;

  void Clip_Callback(engine::anim::ClipPlayer* clip);

 protected:
  void awake() override;
  void on_destroy() override;
  void Initialize() override;

 private:
  int wordListener_ = 0;
};
