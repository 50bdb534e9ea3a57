#pragma once
#include "engine/anim/clip_player.hpp"
#include "game/page_origin01.hpp"

// Title page of the hair, body and face game: the title narration over the animated title
// word, then the next button twinkles.
class vemo_b_kor_game_07_p01 : public vemo_b_kor_game_page_origin01 {
 public:
  engine::Ref<engine::anim::ClipPlayer> m_WordClip;
  engine::Ref<engine::Object> m_Face;
  bool m_IsInit = false;

  void Initialize() override;
  void Clip_Callback(engine::anim::ClipPlayer* clip);

 protected:
  void awake() override;
  void on_enable() override;
  void on_destroy() override;
  void OnFirstStart() override;

 private:
  int wordListener_ = 0;
};
