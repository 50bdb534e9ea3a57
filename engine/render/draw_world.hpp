#pragma once

namespace engine::render {
class Camera;
}

namespace engine::render::detail {

// Draws what `camera` sees into its target (or the current frame): clears its viewport as
// its clear flags say, then its drawables in order.
void render_camera(Camera& camera);

}  // namespace engine::render::detail
