#pragma once
#include "engine/anim/clip_player.hpp"
#include "game/page_origin01.hpp"

// Title page of the friend-behind-the-door game: the title word at rest, the title narration
// while the title picture pulses, then the next button twinkles.
class vemo_b_kor_game_10_p01 : public vemo_b_kor_game_page_origin01 {
 public:
  engine::Ref<engine::anim::ClipPlayer> m_WordClip;
  engine::Ref<engine::Object> m_WordObj;

  void Initialize() override;
  void Clip_Callback(engine::anim::ClipPlayer* clip);

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  int wordListener_ = 0;
};
