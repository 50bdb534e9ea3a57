#pragma once
#include <vector>

#include "engine/render/frame_damage.hpp"

namespace engine::render {
class Camera;
}

namespace engine::render::detail {

// Draws what `camera` sees into its target (or the current frame): clears its viewport as
// its clear flags say, then its drawables in order. With `marks` nothing is drawn: the calls
// are added to it (see Painter::set_fingerprint); with `limit` only the pixels inside it are
// drawn again.
void render_camera(Camera& camera, std::vector<DrawMark>* marks = nullptr, const PixelBox* limit = nullptr);

}  // namespace engine::render::detail
