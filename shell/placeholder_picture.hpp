#pragma once
#include "engine/render/pixel_image.hpp"

// What the gallery shows for a file it cannot show: a pale card with a simple drawn picture
// (a hill and a sun), so the slot is not empty and the picture can still be opened and deleted.
engine::render::PixelImage PlaceholderPicture(int width, int height);
