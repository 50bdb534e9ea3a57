#pragma once
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/collider2d.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_events.hpp"

class vemo_b_kor_game_05_p02;

// One offered food; the right one dropped on the dish ("Answer") feeds the animal.
class vemo_b_kor_game_05_Item : public engine::Component,
                                public engine::ui::BeginDragHandler,
                                public engine::ui::DragHandler,
                                public engine::ui::EndDragHandler {
 public:
  engine::Ref<engine::ui::Image> m_Image;
  engine::Ref<vemo_b_kor_game_05_p02> master;
  engine::Ref<engine::input::BoxCollider2D> boxCollider2D;
  engine::Vec3 m_OriginPos;
  engine::Vec3 offset;
  engine::Vec3 scrSpace;
  bool m_IsCorrect = false;

  void SetItem(std::shared_ptr<engine::render::Sprite> sprite, bool isCorrect);
  void CheckAnswer();
  void ReturnOriginPosition();

  void on_begin_drag(const engine::ui::PointerEventData& e) override;
  void on_drag(const engine::ui::PointerEventData& e) override;
  void on_end_drag(const engine::ui::PointerEventData& e) override;

 protected:
  void start() override;

 private:
  bool locked() const;
  void Delivered();
  bool dragging_ = false;
};
