#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/pointer_events.hpp"

class SyllableBuilder;

// A letter the child puts into the syllable block: dragged there, or tapped (it goes to the
// first free place that takes it). It always flies back to its place in the row.
class LetterPart : public engine::Component,
                   public engine::ui::PointerClickHandler,
                   public engine::ui::BeginDragHandler,
                   public engine::ui::DragHandler,
                   public engine::ui::EndDragHandler {
 public:
  engine::Ref<SyllableBuilder> builder;
  int letter = 0;  // index in the basic letters

  void on_pointer_click(const engine::ui::PointerEventData& e) override;
  void on_begin_drag(const engine::ui::PointerEventData& e) override;
  void on_drag(const engine::ui::PointerEventData& e) override;
  void on_end_drag(const engine::ui::PointerEventData& e) override;

 protected:
  void awake() override;

 private:
  void Follow(engine::Vec2 screen);
  engine::Vec2 home_;
  engine::Vec2 grab_;  // the finger's offset from the part's centre
};
