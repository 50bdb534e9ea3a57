/*
 * Takes a group's children through hiding, a staggered reveal and hiding again, with the caller
 * keeping the list between calls. GatherFireworks has to fill that list first, because the other
 * two walk it and not the group's current children.
 */
#include "game/fireworks.hpp"

#include "engine/core/random.hpp"
#include "engine/tween/tween.hpp"

void GatherFireworks(engine::Object* group, std::vector<engine::Ref<engine::Object>>& list) {
  // Clearing comes before the null check, so a missing group leaves an empty list and not the
  // previous one.
  list.clear();
  if (!group) return;
  for (const auto& child : group->children()) {
    list.emplace_back(child);
    child->set_active(false);
  }
}

void LaunchFireworks(engine::Object* owner, engine::Object* group, const std::vector<engine::Ref<engine::Object>>& list,
                     std::function<void()> on_each) {
  if (group) group->set_active(true);
  for (const auto& firework : list) {
    const float delay = engine::Random::global().range(0.0f, 1.1f);
    engine::tween::delayed_call(
        owner, delay,
        [on_each](engine::Object* target) {
          // A null target skips both the reveal and the callback.
          if (!target) return;
          target->set_active(true);
          if (on_each) on_each();
        },
        firework.get());
  }
}

void HideFireworks(engine::Object* group, const std::vector<engine::Ref<engine::Object>>& list) {
  for (const auto& firework : list)
    if (firework) firework->set_active(false);
  if (group) group->set_active(false);
}
