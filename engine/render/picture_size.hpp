#pragma once
// The size a picture claims in its first bytes, without decoding it: for budgets that must be
// known before any pixel memory is taken.
#include <cstddef>
#include <optional>
#include <vector>

namespace engine::render {

struct PictureSize {
  int width = 0;
  int height = 0;
  // Its decoded pixels as ARGB.
  std::size_t bytes() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }
};

// How many leading bytes of a file picture_size_from_head needs at most.
inline constexpr std::size_t kPictureHeadBytes = 64 * 1024;

// PNG: the header chunk that must come first; JPEG: its frame header. Nullopt when the bytes
// are neither, or claim more than any picture may have (such a picture is refused anyway).
std::optional<PictureSize> picture_size_from_head(const std::vector<unsigned char>& head);

}  // namespace engine::render
