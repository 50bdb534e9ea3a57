#pragma once
#include <functional>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

// The completion fireworks of a page: the children of a group, each shown at its own random
// moment within 1.1 s.

// Collects the group's children into `list` and hides them.
void GatherFireworks(engine::Object* group, std::vector<engine::Ref<engine::Object>>& list);
// Shows the group and schedules each firework (delayed calls owned by `owner`); `on_each`
// runs as each one appears (its sound).
void LaunchFireworks(engine::Object* owner, engine::Object* group, const std::vector<engine::Ref<engine::Object>>& list,
                     std::function<void()> on_each);
// Hides every firework, then the group.
void HideFireworks(engine::Object* group, const std::vector<engine::Ref<engine::Object>>& list);
