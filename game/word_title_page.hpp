#pragma once
#include <string>

#include "engine/anim/clip_player.hpp"
#include "game/page_origin01.hpp"

// The registered name of WordTitlePage: the base a game registers its title page on.
inline constexpr const char* kWordTitlePage = "WordTitlePage";

// Title page with an animated title word: the word starts its first sequence when the page is
// created and Clip_Callback hears the ends of its sequences. Initialize plays the opening
// effect, if any, and PlayTitle after `titleDelay`: the title narration, then the next button
// twinkles.
class WordTitlePage : public vemo_b_kor_game_page_origin01 {
 public:
  struct Opening {
    std::string wordSequence = "idle_1";  // the word's first sequence
    std::string effect{};                 // key of the opening effect ("" for none), kept in fxSndItem
    double titleDelay = 0;                // seconds from the effect to PlayTitle
  };

  engine::Ref<engine::anim::ClipPlayer> m_WordClip;

  void Initialize() override;
  void PlayTitle();
  // The word's end-of-sequence handler; the word plays on by default.
  virtual void Clip_Callback(engine::anim::ClipPlayer* clip);

 protected:
  explicit WordTitlePage(Opening opening) : opening_(std::move(opening)) {}
  void awake() override;
  void on_destroy() override;

 private:
  Opening opening_;
  int wordListener_ = 0;
};
