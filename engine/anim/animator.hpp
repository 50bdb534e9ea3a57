#pragma once
#include <cstddef>
#include <vector>

namespace engine {
class Runtime;
}

namespace engine::anim {

class ClipPlayer;

// Steps every enabled player once per frame (the animate phase, after tweens).
class Animator {
 public:
  static Animator& instance();

  void add(ClipPlayer& player);
  void remove(ClipPlayer& player);
  void step(double now);
  std::size_t size() const { return count_; }

 private:
  std::vector<ClipPlayer*> players_;  // null slots are compacted after a step
  std::size_t count_ = 0;
  bool stepping_ = false;
  void compact();
};

}  // namespace engine::anim
