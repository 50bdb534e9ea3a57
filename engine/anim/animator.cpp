/*
 * Advances registered players in list order. Each player holds its own index in slot_, with
 * SIZE_MAX for unregistered, so removal needs no search. Removal only nulls the slot, which keeps
 * indices steady while step walks the list.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/anim/clip_player.hpp"
#include "engine/core/runtime.hpp"

namespace engine::anim {

namespace {
const Context::Key kAnimator{"anim.animator"};
}  // namespace

Animator& Animator::instance() { return Runtime::current().context().get<Animator>(kAnimator); }

void Animator::add(ClipPlayer& player) {
  if (player.slot_ != SIZE_MAX) return;
  player.slot_ = players_.size();
  players_.push_back(&player);
  ++count_;
}

void Animator::remove(ClipPlayer& player) {
  if (player.slot_ >= players_.size() || players_[player.slot_] != &player) return;
  players_[player.slot_] = nullptr;
  player.slot_ = SIZE_MAX;
  --count_;
}

void Animator::step(double now) {
  // A nested call from a player's handler is ignored.
  if (stepping_) return;
  stepping_ = true;
  // Players enabled during this pass start with the next frame.
  const std::size_t n = players_.size();
  // Goes by index because a handler may add a player and make the vector reallocate.
  for (std::size_t i = 0; i < n; ++i)
    if (ClipPlayer* p = players_[i]) p->advance(now);
  stepping_ = false;
  compact();
}

void Animator::compact() {
  if (count_ == players_.size()) return;
  std::erase(players_, nullptr);
  // Survivors moved down, so their indices are renewed: with slot 1 of three removed, the last
  // goes from 2 to 1.
  for (std::size_t i = 0; i < players_.size(); ++i) players_[i]->slot_ = i;
}

}  // namespace engine::anim
