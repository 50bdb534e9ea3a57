#pragma once
#include <functional>

#include "engine/input/input.hpp"

namespace engine::input::detail {

// Handles the queued events of this frame: per-frame state, pointer listeners, then
// `after_ui` (collider presses) for each pointer sample.
void process_queue(const std::function<void(const PointerSample&)>& after_ui);
// Whether a sample belongs to the primary pointer (valid inside the listeners).
bool is_primary(const PointerSample& p);
// Forgets held pointers, keys and queued events (listeners stay).
void reset();

}  // namespace engine::input::detail
