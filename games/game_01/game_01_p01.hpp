#pragma once
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "game/page_origin01.hpp"

// Title page of the face part game: the title character, the title parts revealed one by
// one while the title narration plays, then the next button twinkles.
class vemo_b_kor_game_01_p01 : public vemo_b_kor_game_page_origin01 {
 public:
  std::vector<engine::Ref<engine::Object>> m_TitleObjs;
  engine::Ref<engine::Object> m_TwinkleText;
  engine::Ref<engine::anim::ClipPlayer> m_Character;

  void DelayShowTitleObj();

 protected:
  void awake() override;
  void on_destroy() override;
  void Initialize() override;

 private:
  void AfterTitle();
  void OnCharacterFinished(engine::anim::ClipPlayer& clip);
  int characterListener_ = 0;
};
