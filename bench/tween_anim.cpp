// Frames with 5,000 running tweens and 500 playing frame animations.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/clip_player.hpp"
#include "engine/anim/module.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/tween/tween.hpp"

namespace {

namespace tween = engine::tween;

// 1,000 objects with five endless tweens each: moves, scale, rotation and a value.
void add_tweens(int objects) {
  for (int i = 0; i < objects; ++i) {
    engine::Object* o = engine::Object::spawn("t" + std::to_string(i));
    // Durations run from 0.3 s to 0.399 s and repeat every 100 objects, so the tweens do not all
    // turn round in the same frame. Object 250 gets 0.35 s.
    const float d = 0.3f + 0.001f * static_cast<float>(i % 100);
    tween::move_local_x(o, 5, d).set_loop_ping_pong();
    tween::move_local_y(o, -5, d).set_loop_ping_pong().set_ease(tween::Ease::in_out_sine);
    tween::scale(o, {1.1f, 1.1f, 1.1f}, 0.5f).set_loop_ping_pong();
    tween::rotate_around(o, {0, 0, 1}, 360, 6).set_loop_count(0);
    // The callback holds a plain pointer, so the object must live as long as the tween. It writes
    // only z, which leaves x and y to the two moves above.
    tween::value(o, 0.0f, 1.0f, d, [o](float v) { o->transform().position.z = v; }).set_loop_ping_pong();
  }
}

void add_clips(int count) {
  // One clip is shared by all the players. Its ranges cover the 48 frames without a gap: 12, 24
  // and 12 with both ends counted.
  auto clip = std::make_shared<engine::anim::Clip>();
  clip->frame_rate = 30;
  clip->frames.resize(48);
  clip->sequences = {{"idle_1", 0, 11}, {"play_1", 12, 35}, {"idle_2", 36, 47}};
  for (int i = 0; i < count; ++i) {
    engine::Object* o = engine::Object::spawn("c" + std::to_string(i));
    auto p = std::make_shared<engine::anim::ClipPlayer>();
    p->set_clip(clip);
    o->attach_component(p);
    // Every pass of "play_1" hands over to "idle_2", as the title animations do.
    p->add_finished_listener([](engine::anim::ClipPlayer& c) {
      if (c.current_sequence() == "play_1") c.set_sequence("idle_2");
    });
    // Odd players start on "play_1", even ones on "idle_1". The listener is added first, so it is
    // in place when the first pass ends.
    p->set_sequence(i % 2 ? "play_1" : "idle_1");
  }
}

void run_frames(benchmark::State& state, int tween_objects, int clips) {
  engine::log::set_stderr(false);
  engine::Runtime rt;
  engine::ModuleScope modules(rt, engine::config(), {engine::Module::tween, engine::Module::anim});
  add_tweens(tween_objects);
  add_clips(clips);
  // Ten untimed frames keep first-frame work out of the result.
  for (int i = 0; i < 10; ++i) rt.step(engine::kFixedStep);
  for (auto _ : state) rt.step(engine::kFixedStep);
  // Read while the modules are still alive. 1,000 objects should show 5,000; a lower number means
  // that tweens ended during the run.
  state.counters["tweens"] = static_cast<double>(tween::running_count());
}

void BM_Tweens5000(benchmark::State& state) { run_frames(state, 1000, 0); }
void BM_Clips500(benchmark::State& state) { run_frames(state, 0, 500); }
void BM_Tweens5000AndClips500(benchmark::State& state) { run_frames(state, 1000, 500); }

BENCHMARK(BM_Tweens5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Clips500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tweens5000AndClips500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
