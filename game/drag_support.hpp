#pragma once
#include "engine/core/math.hpp"
#include "engine/input/physics2d.hpp"

namespace engine::render {
class Camera;
}

// Pointer helpers of draggable choices.

// The pointer's world point under `camera` (the main camera when null), z = 0.
engine::Vec3 PointerWorld(const engine::render::Camera* camera, engine::Vec2 screen);

// The first 2D collider hit by a ray from `camera` through the screen point (none without a camera).
engine::input::RaycastHit2D DropHit(const engine::render::Camera* camera, engine::Vec2 screen);
