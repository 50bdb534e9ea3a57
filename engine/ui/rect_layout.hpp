#pragma once
#include <array>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine::ui {

class Canvas;

// Rect layout. An object with a RectTransform (Object::rect()) is placed inside its parent's
// rectangle by anchors, anchored position, size delta and pivot. Its transform position is
// kept in step with the anchored position: moving the object through its transform (tweens,
// set_world_position) updates the anchored position at the next sync, and changing the
// anchored position moves the transform. UI units are canvas units (reference pixels).

// The rectangle's size in its own units.
Vec2 rect_size(const Object& object);
// The rectangle in the object's local space relative to its pivot (x, y = bottom-left).
Rect local_rect(const Object& object);
// Sets the size (changes size_delta, so it holds for stretched anchors too).
void set_size(Object& object, Vec2 size);
// Anchored position, synced with the transform first.
Vec2 anchored_position(Object& object);
void set_anchored_position(Object& object, Vec2 position);

// Brings transform positions and anchored positions of `root` and its subtree in step.
void sync_layout(Object& root);

// World corners: bottom-left, top-left, top-right, bottom-right.
std::array<Vec3, 4> world_corners(const Object& object);
// The outermost canvas above (or on) `object`.
Canvas* canvas_of(const Object& object);
// Screen corners (pixels, top-left origin) in the order of world_corners, after a layout sync
// of its canvas; nullopt when the object is not under a canvas that is shown.
std::optional<std::array<Vec2, 4>> screen_corners(const Object& object);
std::optional<Rect> screen_rect(const Object& object);
// A screen point in the object's local rect space (relative to its pivot); nullopt when not
// under a canvas. Uses the layout as it stands (the event system syncs before it dispatches).
std::optional<Vec2> screen_to_local(const Object& object, Vec2 screen);
// A screen point as a world point in the plane of the object's canvas.
std::optional<Vec3> screen_to_world_in_canvas(const Object& object, Vec2 screen);

}  // namespace engine::ui
