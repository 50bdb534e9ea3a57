#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/physics2d.hpp"

namespace engine::render {
class Camera;
}

// Pointer helpers of draggable choices.

// The pointer's world point under `camera` (the main camera when null), z = 0.
engine::Vec3 PointerWorld(const engine::render::Camera* camera, engine::Vec2 screen);

// Every 2D collider hit by a ray from `camera` through the screen point, nearest first (none
// without a camera).
std::vector<engine::input::RaycastHit2D> DropHits(const engine::render::Camera* camera, engine::Vec2 screen);

// Whether the picture of `target`'s Image is drawn (not clear) at the screen point; true for a
// target without a picture.
bool PictureDrawnAt(const engine::Object& target, engine::Vec2 screen);
