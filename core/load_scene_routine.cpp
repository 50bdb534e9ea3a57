#include "core/load_scene_routine.hpp"

#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

engine::Routine LoadSceneRoutine(std::string name) {
  engine::log::info("about to " + name + " load!");
  auto op = engine::Runtime::current().scenes().load_async(name);
  op->allow_scene_activation = false;
  while (op->progress() < 0.9f && !op->is_done()) {
    char text[32];
    std::snprintf(text, sizeof text, "loading %.2f", static_cast<double>(op->progress()));
    engine::log::info(text);
    co_await engine::next_frame;
  }
  op->allow_scene_activation = true;
  engine::log::info(name + " loaded!!");
}
