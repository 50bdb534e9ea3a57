/*
 * Declares the answer card, which keeps the pictures and clips for the animals it may show and a
 * link to the page that deals it one per stage.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

class vemo_b_kor_game_06_p02;

// One card of the choice scene: the offered animal on its card, right or wrong.
class vemo_b_kor_game_06_Item : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> m_BG;
  std::vector<std::shared_ptr<engine::render::Sprite>> m_BGSprite;
  std::vector<engine::Ref<engine::anim::ClipPlayer>> m_Animal;
  // Picked from `m_Animal` by Setting; the methods test it before use because it may be empty.
  engine::Ref<engine::anim::ClipPlayer> m_Clip;
  engine::Ref<vemo_b_kor_game_06_p02> master;
  engine::Ref<engine::ui::Button> m_Btn;
  int m_Index = 0;
  bool m_IsCorrectFlag = false;

  void Setting(int animal, bool isCorrect);
  void ActiveBtn();
  void UnActiveBtn();
  void CheckAnswer();
  void CorrectAction();
  void WrongAction();
  void Restore();
  void Empty();
  void CancelBlink();
};
