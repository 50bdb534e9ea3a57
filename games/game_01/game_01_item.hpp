#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/collider2d.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/pointer_events.hpp"

class vemo_b_kor_game_01_p02;

// One draggable face part; the right one dropped on "Answer" completes the animal.
class vemo_b_kor_game_01_Item : public engine::Component,
                                public engine::ui::BeginDragHandler,
                                public engine::ui::DragHandler,
                                public engine::ui::EndDragHandler {
 public:
  engine::Ref<vemo_b_kor_game_01_p02> master;
  engine::Ref<engine::input::BoxCollider2D> boxCollider2D;
  engine::Vec3 m_OriginPos;
  engine::Vec3 offset;
  engine::Vec3 scrSpace;
  engine::Ref<engine::ui::Button> m_btn;
  bool m_IsCorrect = false;
  engine::Ref<engine::Object> effectYoyo;

  void SetAnswer(bool isCorrect);
  void UnActive();
  void CheckAnswer();
  void OnClickCorrect();
  void OnClickWrong();
  void ReturnOriginPosition();

  void on_begin_drag(const engine::ui::PointerEventData& e) override;
  void on_drag(const engine::ui::PointerEventData& e) override;
  void on_end_drag(const engine::ui::PointerEventData& e) override;

 protected:
  void start() override;

 private:
  bool locked() const;
  bool dragging_ = false;
};
