#pragma once
#include <cstdint>
#include <vector>

namespace engine::render {

// A rectangle of whole pixels: [x, x + w) × [y, y + h).
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelBox&) const = default;
};

PixelBox intersect(PixelBox a, PixelBox b);  // empty boxes have w = h = 0
PixelBox unite(PixelBox a, PixelBox b);      // the box around both (an empty one adds nothing)

// One drawing call of a frame: a key of everything its pixels depend on (the box included)
// and the pixels it may write.
struct DrawMark {
  std::uint64_t key = 0;
  PixelBox box;
  bool operator==(const DrawMark&) const = default;
};

// What differs between the frame shown and the next when both are drawn wholly by their
// calls (`shown` and `next`): nothing, a few boxes that hold every changed pixel, or (when
// the calls do not pair up, or the boxes would be most of the screen) everything.
struct Damage {
  enum class Kind { none, boxes, all };
  static constexpr std::size_t kMaxBoxes = 4;
  Kind kind = Kind::all;
  std::vector<PixelBox> boxes;  // disjoint
};
Damage find_damage(const std::vector<DrawMark>& shown, const std::vector<DrawMark>& next, PixelBox screen);

}  // namespace engine::render
