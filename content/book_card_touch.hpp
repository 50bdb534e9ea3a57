#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/pointer_events.hpp"

// The whole card of a shelf item (its cover picture and label) answers a tap as the item's shown
// button does, the play or the download button: a child aims at the picture, not at the round
// button on it. Taps on the buttons themselves stay theirs; a card without a shown button (a
// download running, dimmed, delete mode) does nothing.
class BookCardTouch : public engine::Component, public engine::ui::PointerClickHandler {
 public:
  void on_pointer_click(const engine::ui::PointerEventData& e) override;
};
