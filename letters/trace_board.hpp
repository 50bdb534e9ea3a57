#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/pointer_events.hpp"

class LetterTracePlay;

// The letter's square: gathers a finger's path from press to release and hands it to the
// trace play.
class TraceBoard : public engine::Component,
                   public engine::ui::BeginDragHandler,
                   public engine::ui::DragHandler,
                   public engine::ui::EndDragHandler {
 public:
  engine::Ref<LetterTracePlay> play;

  void on_begin_drag(const engine::ui::PointerEventData& e) override;
  void on_drag(const engine::ui::PointerEventData& e) override;
  void on_end_drag(const engine::ui::PointerEventData& e) override;

 private:
  std::vector<engine::Vec2> path_;
};
