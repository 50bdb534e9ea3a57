/*
 * Declares the draggable food as a DragChoice whose hooks pass the lock state, camera and drop
 * results between the drag code and the page.
 */
#pragma once
#include <memory>

#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "game/drag_choice.hpp"

class vemo_b_kor_game_05_p02;

// One offered food; the right one dropped on the dish ("Answer") feeds the
// animal.
class vemo_b_kor_game_05_Item : public DragChoice {
 public:
  engine::Ref<engine::ui::Image> m_Image;
  engine::Ref<vemo_b_kor_game_05_p02> master;

  // Used for each new stage; isCorrect decides the result of CheckAnswer().
  void SetItem(std::shared_ptr<engine::render::Sprite> sprite, bool isCorrect);
  void CheckAnswer();
  void ReturnOriginPosition();

 protected:
  bool locked() const override;
  const engine::render::Camera* drop_camera() const override;
  void on_drag_started() override;
  DropLanding on_taken(engine::Object& target) override;
  DropLanding on_refused(engine::Object* under) override;

 private:
  // Shared by on_taken() and CheckAnswer().
  void Delivered();
};
