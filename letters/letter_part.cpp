/*
 * Lets a letter follow the finger and tells the builder what became of it: a click becomes a Tap,
 * the end of a drag a Drop at the pointer's screen position, and the part returns to the place
 * stored in awake.
 */
#include "letters/letter_part.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/rect_layout.hpp"
#include "letters/syllable_builder.hpp"

void LetterPart::awake() { home_ = engine::ui::anchored_position(*object()); }

void LetterPart::on_pointer_click(const engine::ui::PointerEventData&) {
  if (builder) builder->Tap(letter);
}

void LetterPart::on_begin_drag(const engine::ui::PointerEventData& e) {
  // With home_ at (100, 0) and a press at (110, 5) in the parent's space, grab_ is (-10, -5);
  // Follow adds it, so the part does not jump under the finger.
  grab_ = {0, 0};
  if (engine::Object* parent = object()->parent())
    if (auto at = engine::ui::screen_to_local(*parent, e.press_position)) grab_ = home_ - *at;
  object()->set_as_last_sibling();  // drawn over the other parts while it moves
  Follow(e.position);
}

void LetterPart::on_drag(const engine::ui::PointerEventData& e) { Follow(e.position); }

void LetterPart::on_end_drag(const engine::ui::PointerEventData& e) {
  engine::ui::set_anchored_position(*object(), home_);
  if (builder) builder->Drop(letter, e.position);
}

void LetterPart::Follow(engine::Vec2 screen) {
  engine::Object* parent = object()->parent();
  if (!parent) return;
  if (auto at = engine::ui::screen_to_local(*parent, screen)) engine::ui::set_anchored_position(*object(), *at + grab_);
}
