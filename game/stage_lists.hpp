#pragma once
#include <memory>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"

// Per-stage lists of the game pages, read without running past their ends.

template <class T>
T* at(const std::vector<engine::Ref<T>>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(i)].get();
}

template <class T>
T at_value(const std::vector<T>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return T{};
  return list[static_cast<std::size_t>(i)];
}

// Shows `sprite` on the image at its own size.
inline void show_sprite(engine::ui::Image* image, const std::shared_ptr<engine::render::Sprite>& sprite) {
  if (!image) return;
  image->set_sprite(sprite);
  image->set_native_size();
}
