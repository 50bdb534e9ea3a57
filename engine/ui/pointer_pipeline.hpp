#pragma once
#include "engine/input/input.hpp"

namespace engine::ui::detail {

// Turns pointer samples into UI events: down/up/click on the pressed element, enter/exit
// as the pointer moves, begin drag/drag/end drag once it moved the drag threshold.
void handle_pointer(const input::PointerSample& sample);
void reset_pointers();

}  // namespace engine::ui::detail
