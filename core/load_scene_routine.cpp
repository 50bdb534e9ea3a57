/*
 * Runs a scene load as a coroutine that looks at the operation once per frame and either releases
 * the scene or reports the failure.
 */
#include "core/load_scene_routine.hpp"

#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

engine::Routine LoadSceneRoutine(std::string name, std::function<void()> on_failed) {
  engine::log::info("about to " + name + " load!");
  auto op = engine::Runtime::current().scenes().load_async(name);
  op->allow_scene_activation = false;
  // Failure is tested as well as progress, since a load that fails below 0.9 would otherwise keep
  // the loop waiting.
  while (!op->failed() && op->progress() < 0.9f) {
    char text[32];
    std::snprintf(text, sizeof text, "loading %.2f", static_cast<double>(op->progress()));
    engine::log::info(text);
    co_await engine::next_frame;
  }
  if (op->failed()) {
    engine::log::error("scene " + name + " cannot be loaded: " + op->error());
    if (on_failed) on_failed();
    co_return;
  }
  op->allow_scene_activation = true;
  engine::log::info(name + " loaded!!");
}
