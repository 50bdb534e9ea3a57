#pragma once
#include <cstddef>
#include <cstdint>

namespace engine::render {

class Texture;

// Keeps the decoded pixels of pictures from files within a budget. Pictures not drawn for a
// while give their pixels back when the budget is exceeded (they decode again when next drawn);
// with prefetching on, pictures never drawn yet are decoded ahead on worker threads while they
// fit in the budget.
namespace texture_memory {

constexpr std::size_t kDefaultBudget = std::size_t{96} << 20;
// Frames a picture must go undrawn before its pixels may be given back.
constexpr std::uint64_t kIdleFrames = 90;

void set_budget(std::size_t bytes);
std::size_t budget();
void set_prefetch(bool on);
bool prefetch();
// Bytes of decoded (or being decoded) pixels of pictures from files.
std::size_t resident_bytes();
// The frame counter uses are stamped with.
std::uint64_t frame();
// Once per frame: gives back idle pixels over the budget, then starts prefetches that fit.
void end_frame();

// With prefetching on: whether pictures are being decoded ahead on workers, or are waiting for
// the next end_frame to start them. A page can wait behind its loading view until this clears,
// so that its first frame does not wait for decodes.
bool decodes_pending();
// Whether pictures are being decoded on workers now.
bool decodes_in_flight();

// Before decoding `bytes` more: gives back idle pixels so that they fit in the budget if they can.
void make_room(std::size_t bytes);

// Texture bookkeeping (render module internal).
void track(Texture* texture);
void untrack(Texture* texture);

}  // namespace texture_memory
}  // namespace engine::render
