/*
 * Adds the answer logic of one face part to the drag base: the overrides supply the lock state,
 * the camera and the drop results, and master links back to the page.
 */
#pragma once
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "game/drag_choice.hpp"

// Declared, not included, because the page's header names this class in turn.
class vemo_b_kor_game_01_p02;

// One draggable face part; the right one dropped on "Answer" completes the
// animal.
class vemo_b_kor_game_01_Item : public DragChoice {
 public:
  engine::Ref<vemo_b_kor_game_01_p02> master;
  engine::Ref<engine::ui::Button> m_btn;
  // Hidden together with the part after a right answer; may be empty.
  engine::Ref<engine::Object> effectYoyo;

  void SetAnswer(bool isCorrect);
  void UnActive();
  void CheckAnswer();
  void OnClickCorrect();
  void OnClickWrong();
  void ReturnOriginPosition();

 protected:
  bool locked() const override;
  const engine::render::Camera* drop_camera() const override;
  DropLanding on_taken(engine::Object& target) override;
  DropLanding on_refused(engine::Object* under) override;
};
