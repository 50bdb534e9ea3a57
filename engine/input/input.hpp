#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine::input {

// Keys the app reads. `back` is Escape on desktop and the Android back key. `close` is the
// window's close request (its close button, Alt+F4) in kiosk mode, where it does not quit.
enum class Key { back, space, enter, f11, left, right, up, down, close, other };

// One change of a pointer (mouse or touch), screen pixels with a top-left origin.
struct PointerSample {
  enum class Kind { down, move, up };
  Kind kind = Kind::move;
  int pointer_id = 0;  // -1 for the mouse, touch finger index otherwise
  Vec2 position;
};

// Per-frame pointer state of the primary pointer (the mouse or the first touch).
Vec2 pointer_position();
bool pointer_held();
bool pointer_went_down();  // pressed during this frame
bool pointer_went_up();    // released during this frame
int touch_count();         // pointers held now

bool key_held(Key key);
bool key_went_down(Key key);
bool key_went_up(Key key);
// A press is handled once, by the top-most thing that takes it (a dialog before the scene):
// true when `key` went down this frame and nobody took it yet; from then on key_went_down is
// false for the rest of the frame.
bool take_key_press(Key key);

// Multi-touch off: only the first touch counts until every finger is lifted.
void set_multi_touch(bool enabled);
bool multi_touch();

// Feeding input (the SDL pump and automation use these). Queued events are handled in the
// input phase of the next frame, in order.
void push_pointer(PointerSample sample);
void push_key(Key key, bool down);
// Events pushed after this wait for the frame after the one that handles those before it
// (a press and its release one frame apart, where nothing steps frames in between).
void push_frame_break();
Key key_from_name(std::string_view name);  // "escape"/"back", "space", "enter", "f11", ...

// Handlers of pointer samples that passed the multi-touch filter, in registration order
// (the UI event system, collider presses). Returns an id for remove_pointer_listener.
int add_pointer_listener(std::function<void(const PointerSample&)> listener);
void remove_pointer_listener(int id);

// Filters see every pointer sample before anything else (modal overlays: dialogs). A press
// that a filter takes (returns true for its down sample) is hidden from the rest of the
// pipeline, with its moves and release; filters still see those. Returns an id.
int add_pointer_filter(std::function<bool(const PointerSample&)> filter);
void remove_pointer_filter(int id);

// Whether a UI element lies under a screen point (set by the UI module; false without UI).
void set_ui_hit_test(std::function<bool(Vec2)> test);
bool is_ui_hit(Vec2 screen_position);

}  // namespace engine::input
