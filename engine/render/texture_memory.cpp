/*
 * Decides which pictures hold decoded pixels, working from one list of registered pictures, a byte
 * budget and a frame counter. Held bytes are summed afresh from the list for each decision, so no
 * running total has to be kept in step. At the end of a frame idle pictures are evicted first,
 * then prefetches start in the space left, then the counter advances. The loop that picks
 * prefetches also answers whether some are still waiting.
 */
#include "engine/render/texture_memory.hpp"

#include <algorithm>
#include <vector>

#include "engine/render/decode_pool.hpp"
#include "engine/render/texture.hpp"

namespace engine::render {

struct TextureMemoryAccess {
  static bool resident(const Texture& t) { return t.resident(); }
  static bool ever_decoded(const Texture& t) { return t.ever_decoded_; }
  static bool broken(const Texture& t) { return t.broken_; }
  static std::uint64_t last_used(const Texture& t) { return t.last_used_; }
  static void evict(Texture& t) { t.evict(); }
  static void prefetch(Texture& t) { t.prefetch(); }
  static bool decoding(const Texture& t) { return t.job_ && !t.job_->done(); }
};

namespace texture_memory {
namespace {

struct State {
  std::size_t budget = kDefaultBudget;
  bool prefetch = false;
  std::uint64_t frame = 1;
  // Not owned: untrack must take a pointer out before its picture is destroyed, since the loops
  // here dereference each entry.
  std::vector<Texture*> textures;  // in creation order
};

State& state() {
  static State s;
  return s;
}

using Access = TextureMemoryAccess;

// Gives back idle pixels, least recently used first, until `resident` + `wanted` fits.
void give_back_idle(State& s, std::size_t& resident, std::size_t wanted = 0) {
  if (resident + wanted <= s.budget) return;
  std::vector<Texture*> idle;
  // Last used at frame 10, a picture counts as idle from frame 100. Adding to last_used avoids an
  // unsigned subtraction that could wrap.
  for (Texture* t : s.textures)
    if (Access::resident(*t) && Access::last_used(*t) + kIdleFrames <= s.frame) idle.push_back(t);
  std::stable_sort(idle.begin(), idle.end(),
                   [](Texture* a, Texture* b) { return Access::last_used(*a) < Access::last_used(*b); });
  for (Texture* t : idle) {
    if (resident + wanted <= s.budget) break;
    resident -= t->pixel_bytes();
    Access::evict(*t);
  }
}

// The pictures a prefetch would start now, in creation order, while they fit.
template <class F>
void for_each_prefetch(State& s, std::size_t resident, F&& f) {
  for (Texture* t : s.textures) {
    // Pictures decoded before are left out even after eviction, so prefetching does not undo what
    // give_back_idle just freed.
    if (Access::resident(*t) || Access::ever_decoded(*t) || Access::broken(*t)) continue;
    // Skips rather than stops: with 90 MiB held of 96, a 2048×2048 picture (16 MiB) is passed over
    // and a later 1024×1024 one (4 MiB) still starts.
    if (resident + t->pixel_bytes() > s.budget) continue;
    resident += t->pixel_bytes();
    f(*t);
  }
}

void start_prefetches(State& s, std::size_t resident) {
  for_each_prefetch(s, resident, [](Texture& t) { Access::prefetch(t); });
}

}  // namespace

void set_budget(std::size_t bytes) { state().budget = bytes; }
std::size_t budget() { return state().budget; }
void set_prefetch(bool on) { state().prefetch = on; }
bool prefetch() { return state().prefetch; }
std::uint64_t frame() { return state().frame; }

std::size_t resident_bytes() {
  std::size_t total = 0;
  for (Texture* t : state().textures)
    if (Access::resident(*t)) total += t->pixel_bytes();
  return total;
}

void end_frame() {
  State& s = state();
  std::size_t resident = resident_bytes();
  // Lowers `resident` by what it evicts, so the prefetches below see the freed space.
  give_back_idle(s, resident);
  if (s.prefetch) start_prefetches(s, resident);
  ++s.frame;
}

bool decodes_in_flight() {
  for (Texture* t : state().textures)
    if (Access::decoding(*t)) return true;
  return false;
}

bool decodes_pending() {
  State& s = state();
  if (!s.prefetch) return false;
  if (decodes_in_flight()) return true;
  bool waiting = false;
  for_each_prefetch(s, resident_bytes(), [&](Texture&) { waiting = true; });
  return waiting;
}

void make_room(std::size_t bytes) {
  std::size_t resident = resident_bytes();
  give_back_idle(state(), resident, bytes);
}

void track(Texture* texture) { state().textures.push_back(texture); }

void untrack(Texture* texture) {
  auto& v = state().textures;
  v.erase(std::remove(v.begin(), v.end(), texture), v.end());
}

}  // namespace texture_memory
}  // namespace engine::render
