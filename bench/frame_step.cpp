// One frame of a scene with 1,000 objects × 3 components, with running routines and timed calls.
#include <benchmark/benchmark.h>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

namespace {

class Spinner : public engine::Component {
 protected:
  void update() override { transform().rotation.z += 1.0f; }
};

// Works in both update and late_update, so a frame has calls to make in each of the two passes.
class Mover : public engine::Component {
 protected:
  void update() override { transform().position.x = static_cast<float>(engine::Runtime::current().time().time); }
  void late_update() override { transform().position.y += 0.001f; }
};

class Pulser : public engine::Component {
 public:
  int beats = 0;

 protected:
  // Sets up both kinds of timed work, a coroutine and a repeating call; both count into beats.
  void start() override {
    start_routine("pulse", pulse());
    invoke_repeating("tick", 0.1, 0.1, [this] { ++beats; });
  }

 private:
  // Never returns, so each object keeps one routine alive for the whole run. A round waits for the
  // next frame and then 0.05 s more.
  engine::Routine pulse() {
    while (true) {
      ++beats;
      co_await engine::next_frame;
      co_await engine::seconds(0.05);
    }
  }
};

void BM_FrameStep(benchmark::State& state) {
  // Keeps the cost of writing log lines to stderr out of the timing.
  engine::log::set_stderr(false);
  engine::Runtime rt;
  for (int i = 0; i < 1000; ++i) {
    // Every tenth object is a root and the next nine are its children: i = 37 gives 37 / 10 * 10 =
    // 30, so "group30", which was spawned earlier in this loop.
    engine::Object* parent = i % 10 == 0 ? nullptr : rt.find_root("group" + std::to_string(i / 10 * 10));
    engine::Object* o = engine::Object::spawn(parent ? "item" + std::to_string(i) : "group" + std::to_string(i), parent);
    o->add_component<Spinner>();
    o->add_component<Mover>();
    o->add_component<Pulser>();
  }
  // One untimed step, so work that falls only on the first frame isn't measured.
  rt.step(engine::kFixedStep);
  for (auto _ : state) rt.step(engine::kFixedStep);
  state.counters["routines"] = static_cast<double>(rt.scheduler().size());
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
