/*
 * Turns component callbacks into text so that tests can compare their order. Each callback goes
 * through note(), which appends to one journal shared by the whole process, so tests clear it
 * between checks.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/runtime.hpp"

// A component that writes each lifecycle step as "<object>.<step>" into a shared journal.
struct Journal {
  static std::vector<std::string>& lines() {
    // Created on first use and shared by every source file that includes this header.
    static std::vector<std::string> l;
    return l;
  }
  static void add(const std::string& s) { lines().push_back(s); }
};

class Recorder : public engine::Component {
 public:
  // Counts updates separately, so the number survives clearing the journal.
  int updates = 0;

 protected:
  void awake() override { note("awake"); }
  void on_enable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override {
    ++updates;
    note("update");
  }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }

 private:
  void note(const char* step) { Journal::add(object()->name() + "." + step); }
};

// Frame helper: steps at 1/60 s.
inline void step_frames(engine::Runtime& rt, int n) {
  for (int i = 0; i < n; ++i) rt.step(engine::kFixedStep);
}
