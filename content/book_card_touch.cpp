/*
 * Passes the tap to the first button shown, play before download; a shown button that is not
 * interactable still ends the search.
 */
#include "content/book_card_touch.hpp"

#include "content/book_state_controller.hpp"

void BookCardTouch::on_pointer_click(const engine::ui::PointerEventData&) {
  auto* item = get_component<BookState_Controller>();
  if (!item) return;
  for (engine::ui::Button* button : {item->play_Btn.get(), item->download_Btn.get()}) {
    if (!button || !button->object()->active_in_hierarchy()) continue;
    if (button->is_interactable()) button->press();
    return;
  }
}
