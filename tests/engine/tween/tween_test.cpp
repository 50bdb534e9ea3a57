/*
 * Drives the tween engine frame by frame and checks what tweens write, when they complete and what
 * ends them. A test starts tweens on objects, steps the fixture's runtime, then compares
 * transforms, captured values and callback counts with numbers worked out from the elapsed time.
 * Options such as delay, ease and loop are set on the returned handle before the next step, so
 * they are in force from the first frame. Steps of 1/64 s are exact in binary, which is why many
 * checks can ask for exact equality.
 */
#include <functional>
#include <string>
#include <vector>

#include "fixture.hpp"

using engine::Object;
using engine::Vec2;
using engine::Vec3;
namespace tween = engine::tween;

namespace {

struct HelperCase {
  std::string name;
  std::function<tween::Tween(Object*)> make;  // to 8 over 1 s
  std::function<float(Object*)> read;
  // Start value, needed for the half-way check: 3 for the two local axis moves, 0 for the others.
  float from = 0;
};

// Every transform helper: half way at half time (linear), exactly on target at the end.
TEST_F(TweenTest, TransformHelpersReachTheirTargetOnTime) {
  const HelperCase cases[] = {
      {"move_local_x", [](Object* o) { return tween::move_local_x(o, 8, 1); },
       [](Object* o) { return o->transform().position.x; }, 3},
      {"move_local_y", [](Object* o) { return tween::move_local_y(o, 8, 1); },
       [](Object* o) { return o->transform().position.y; }, 3},
      {"move_local", [](Object* o) { return tween::move_local(o, {0, 0, 8}, 1); },
       [](Object* o) { return o->transform().position.z; }},
      {"move_x (world, under a moved parent)", [](Object* o) { return tween::move_x(o, 8, 1); },
       [](Object* o) { return o->world_position().x; }},
      {"move (world)", [](Object* o) { return tween::move(o, {0, 8, 0}, 1); },
       [](Object* o) { return o->world_position().y; }},
      {"scale", [](Object* o) { return tween::scale(o, {8, 8, 8}, 1); },
       [](Object* o) { return o->transform().scale.y; }},
      {"rotate_z", [](Object* o) { return tween::rotate_z(o, 8, 1); },
       [](Object* o) { return o->transform().rotation.z; }},
      {"rotate_around z", [](Object* o) { return tween::rotate_around(o, {0, 0, 2}, 8, 1); },
       [](Object* o) { return o->transform().rotation.z; }},
      {"move_anchored_y", [](Object* o) { return tween::move_anchored_y(o, 8, 1); },
       [](Object* o) { return o->rect()->anchored_position.y; }},
  };
  for (const auto& c : cases) {
    Object* parent = Object::spawn("Parent");
    // The parent at -3 cancels the child's local 3, so the target starts at world 0 and a helper
    // that mixed up local and world space would miss both checks.
    parent->transform().position = {-3, -3, 0};
    Object* o = Object::spawn("Target", parent);
    o->transform().position = {3, 3, 0};  // world origin
    o->transform().scale = {0, 0, 0};
    // Gives the target a rect, so that move_anchored_y has an anchored position to drive.
    o->rect() = engine::RectTransform{};
    int completed = 0;
    c.make(o).on_complete([&] { ++completed; });
    run(0.5f);
    // Linear half way is the mean of start and target: (3 + 8) / 2 = 5.5 for move_local_x, (0 + 8)
    // / 2 = 4 for move_x.
    EXPECT_NEAR(c.read(o), (c.from + 8) / 2, 1e-4) << c.name;
    EXPECT_EQ(completed, 0) << c.name;
    run(0.5f);
    EXPECT_FLOAT_EQ(c.read(o), 8) << c.name;
    EXPECT_EQ(completed, 1) << c.name;
    // A further second shows that a finished tween neither completes again nor stays registered on
    // its object.
    run(1);
    EXPECT_EQ(completed, 1) << c.name;
    EXPECT_FALSE(tween::is_tweening(o)) << c.name;
  }
}

TEST_F(TweenTest, AxisMovesLeaveTheOtherAxesToOtherTweens) {
  // Both tweens write the same position in the same frames, so an axis move that wrote the whole
  // vector would undo the other one.
  tween::move_local_x(box, 5, 0.25f);
  tween::move_local_y(box, -5, 0.25f);
  run(0.25f);
  EXPECT_EQ(box->transform().position, (Vec3{5, -5, 0}));
}

TEST_F(TweenTest, EaseInBackDipsBelowItsStartBeforeRising) {
  box->transform().position.y = -10;
  tween::move_local_y(box, 0, 0.7f).set_ease(*tween::ease_from_name("easeInBack"));
  float lowest = 0;
  // 45 steps of 1/64 s are about 0.703 s, just past the 0.7 s duration, so the loop sees the whole
  // curve and its end.
  for (int i = 0; i < 45; ++i) {
    rt.step(1.0f / 64);
    lowest = std::min(lowest, box->transform().position.y);
  }
  // The curve dips to about -0.1 of the distance, and with 10 units to go that is near -11, well
  // below the limit.
  EXPECT_LT(lowest, -10.5f);
  EXPECT_EQ(box->transform().position.y, 0.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndReadsTheStartValueWhenItBegins) {
  tween::move_local_x(box, 10, 1).set_delay(0.5f);
  run(0.25f);
  box->transform().position.x = 6;  // moved by someone else during the delay
  run(0.25f);
  // The delay has just run out and the tween still stands at its start, which is now 6 and not the
  // 0 from when it was made.
  EXPECT_FLOAT_EQ(box->transform().position.x, 6);
  run(0.5f);
  // Half way from 6 to 10 is 8; a start value read at creation would give 5 here.
  EXPECT_FLOAT_EQ(box->transform().position.x, 8);
  run(0.5f);
  EXPECT_FLOAT_EQ(box->transform().position.x, 10);
}

// One way of looping a 0.25 s move, with the positions expected at given times since the tween was
// made. Sample times must rise, because the test can only step forward.
struct LoopCase {
  std::string name;
  std::function<void(tween::Tween&)> loop;
  std::vector<std::pair<float, float>> samples;  // time → x (from 0 towards 4 in 0.25 s)
  float completes_at;                             // < 0: never
};

TEST_F(TweenTest, LoopsFollowTheirCycles) {
  const LoopCase cases[] = {
      {"once", [](tween::Tween&) {}, {{0.125f, 2}, {0.25f, 4}, {0.5f, 4}}, 0.25f},
      {"ping-pong twice", [](tween::Tween& t) { t.set_loop_ping_pong(2); },
       {{0.25f, 4}, {0.375f, 2}, {0.5f, 0}, {0.75f, 4}, {1.0f, 0}, {1.5f, 0}}, 1.0f},
      {"restart three times", [](tween::Tween& t) { t.set_loop_restart(3); },
       {{0.125f, 2}, {0.375f, 2}, {0.625f, 2}, {0.75f, 4}, {1.0f, 4}}, 0.75f},
      {"loop count 0 is endless restart", [](tween::Tween& t) { t.set_loop_count(0); },
       {{0.125f, 2}, {2.125f, 2}, {10.125f, 2}}, -1},
      {"endless ping-pong", [](tween::Tween& t) { t.set_loop_ping_pong(); },
       {{0.25f, 4}, {0.5f, 0}, {10.25f, 4}, {10.5f, 0}}, -1},
  };
  for (const auto& c : cases) {
    Object* o = Object::spawn(c.name);
    int completed = 0;
    float completed_at = -1;
    auto t = tween::move_local_x(o, 4, 0.25f);
    c.loop(t);
    // Added after the loop setting, so the count shows that completion belongs to the whole loop
    // and not to one pass: two ping-pongs are four legs of 0.25 s and complete once, at 1.0 s.
    t.on_complete([&] {
      ++completed;
      completed_at = static_cast<float>(rt.time().time);
    });
    // The runtime's clock runs on from case to case, so times are measured from here.
    const double t0 = rt.time().time;
    for (const auto& [at, x] : c.samples) {
      // Runs only what is left until the sample: from 0.25 to 0.375 that is 0.125 s, or 8 frames.
      run(static_cast<float>(at - (rt.time().time - t0)));
      EXPECT_NEAR(o->transform().position.x, x, 1e-5) << c.name << " at " << at;
    }
    if (c.completes_at >= 0) {
      EXPECT_EQ(completed, 1) << c.name;
      EXPECT_NEAR(completed_at - t0, c.completes_at, 1e-6) << c.name;
    } else {
      EXPECT_EQ(completed, 0) << c.name;
      EXPECT_TRUE(t.is_running()) << c.name;
    }
    // Ends the endless loops, which would otherwise keep running through the following cases.
    t.cancel();
  }
}

// The pulse of a button: it must come back to exactly its rest scale every cycle, without drift.
TEST_F(TweenTest, EndlessPingPongScaleReturnsExactlyToItsStartEachCycle) {
  // 1/60 and 1/30 have no exact binary form, so a loop that added up rounding errors would show
  // them over 100 cycles, while 1/64 is exact.
  for (float dt : {1.0f / 60, 1.0f / 64, 1.0f / 30}) {
    Object* o = Object::spawn("Pulse");
    tween::scale(o, {1.1f, 1.1f, 1.1f}, 0.5f).set_loop_ping_pong();
    // One cycle is 0.5 s out and 0.5 s back: 60, 64 or 30 frames, all even, so the turning point
    // falls on a whole frame.
    const int per_cycle = static_cast<int>(1.0f / dt + 0.5f);
    for (int cycle = 1; cycle <= 100; ++cycle) {
      frames(per_cycle / 2, dt);
      EXPECT_EQ(o->transform().scale, (Vec3{1.1f, 1.1f, 1.1f})) << "dt " << dt << " cycle " << cycle;
      frames(per_cycle - per_cycle / 2, dt);
      // Stops at the first deviation, since an error that builds up would fail in the later cycles
      // too.
      ASSERT_EQ(o->transform().scale, (Vec3{1, 1, 1})) << "dt " << dt << " cycle " << cycle;
    }
    tween::cancel(o);
  }
}

TEST_F(TweenTest, RestartLoopTurnsAWheelOnceEverySixSeconds) {
  box->transform().rotation.z = 30;
  tween::rotate_around(box, {0, 0, 1}, 360, 6).set_loop_count(0);
  // 360 degrees in 6 s at 60 frames a second is one degree a frame on top of the initial 30: frame
  // 90 gives 120 and frame 359 gives 389. At frame 360 the loop restarts and reads 30, not 390.
  const std::pair<int, float> samples[] = {{90, 120}, {180, 210}, {270, 300}, {359, 389}, {360, 30}, {450, 120}};
  int frame = 0;
  for (const auto& [at, z] : samples) {
    // Sample frames are absolute, so only the difference from the last one is stepped.
    frames(at - frame, 1.0f / 60);
    frame = at;
    EXPECT_NEAR(box->transform().rotation.z, z, 1e-3) << "frame " << at;
  }
  EXPECT_TRUE(tween::is_tweening(box));
}

TEST_F(TweenTest, ValueTweensHandTheirValueToTheUpdate) {
  std::vector<float> seen;
  tween::value(box, 0.0f, 1.0f, 0.25f, [&](float v) { seen.push_back(v); });
  frames(16);
  // 0.25 s is 16 frames with one call in each. The first value is 1/16 = 0.0625, so the start
  // value 0 is not reported on creation.
  ASSERT_EQ(seen.size(), 16u);
  EXPECT_EQ(seen.front(), 0.0625f);
  EXPECT_EQ(seen.back(), 1.0f);

  engine::Color last{};
  // Without an owner the tween is tied to no object. One ping-pong is a full trip of 0.5 s each
  // way, so it ends on the start colour and not on the target.
  tween::value(nullptr, engine::Color{1, 1, 1, 1}, engine::Color{1, 1, 1, 0}, 0.5f,
               [&](engine::Color c) { last = c; })
      .set_loop_ping_pong(1);
  run(0.5f);
  EXPECT_EQ(last, (engine::Color{1, 1, 1, 0}));
  run(0.5f);
  EXPECT_EQ(last, (engine::Color{1, 1, 1, 1}));
}

enum class CancelBy { id, object, all };

// Cancelling leaves values where they were and never runs completion callbacks.
TEST_F(TweenTest, CancelledTweensStopWhereTheyAre) {
  // The flag says whether the tween of the other object, b, is expected to reach its target.
  const std::pair<CancelBy, bool> cases[] = {{CancelBy::id, true}, {CancelBy::object, true}, {CancelBy::all, false}};
  for (const auto& [by, other_goes_on] : cases) {
    Object* a = Object::spawn("A");
    Object* b = Object::spawn("B");
    int completed = 0;
    auto first = tween::move_local_x(a, 8, 1).on_complete([&] { ++completed; });
    tween::scale(a, {3, 3, 3}, 1).on_complete([&] { ++completed; });
    tween::move_local_x(b, 8, 1).on_complete([&] { ++completed; });
    run(0.5f);
    if (by == CancelBy::id) {
      // Cancels only the move of a. The tween of b is cancelled too, so the single completion
      // counted below can come only from the scale.
      tween::cancel(first.id());
      tween::cancel(b);
    } else if (by == CancelBy::object) {
      tween::cancel(a);
    } else {
      tween::cancel_all();
    }
    const Vec3 a_pos = a->transform().position;
    run(1);
    EXPECT_EQ(a->transform().position, a_pos);
    // 0.5 s of a 1 s move to 8 leaves it at 4, neither reset to 0 nor jumped to the end.
    EXPECT_FLOAT_EQ(a_pos.x, 4);
    if (by == CancelBy::id) {
      EXPECT_EQ(a->transform().scale, (Vec3{3, 3, 3}));  // the other tween of `a` went on
      EXPECT_EQ(completed, 1);
    } else {
      EXPECT_FLOAT_EQ(b->transform().position.x, other_goes_on ? 8 : 4);
      EXPECT_EQ(completed, other_goes_on ? 1 : 0);
    }
    // Nothing may be left running, or the next case would start with foreign tweens.
    EXPECT_EQ(tween::running_count(), 0u);
  }
}

TEST_F(TweenTest, TimeScaleZeroStopsTweensUnlessTheyIgnoreIt) {
  Object* ui = Object::spawn("UI");
  int fired = 0;
  tween::move_local_x(box, 8, 1);
  tween::delayed_call(0.25f, [&] { ++fired; });
  tween::move_local_x(ui, 8, 1).set_ignore_time_scale();
  run(0.5f);
  // The frames are still stepped with their full length; only game time stands still, so the tween
  // on ui goes on through the next 2 s.
  rt.time().scale = 0;
  run(2);
  EXPECT_FLOAT_EQ(box->transform().position.x, 4);
  EXPECT_FLOAT_EQ(ui->transform().position.x, 8);
  // The call was due at 0.25 s, before the stop, and must not come again during the pause.
  EXPECT_EQ(fired, 1);
  rt.time().scale = 1;
  // The box resumes from 4 and needs only its remaining half second.
  run(0.5f);
  EXPECT_FLOAT_EQ(box->transform().position.x, 8);
}

TEST_F(TweenTest, DestroyedTargetsEndQuietly) {
  Object* doomed = Object::spawn("Doomed");
  int completed = 0;
  int calls = 0;
  tween::move_local_x(doomed, 8, 1).on_complete([&] { ++completed; });
  tween::delayed_call(doomed, 0.5f, [&] { ++calls; });
  tween::value(doomed, 0.0f, 1.0f, 1, [&](float) { ++calls; }).on_complete([&] { ++completed; });
  run(0.25f);
  // The value tween has already reported during the first 0.25 s, so the counter restarts to catch
  // only calls made after the destruction.
  calls = 0;
  doomed->destroy();
  run(2);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tween::running_count(), 0u);
}

TEST_F(TweenTest, ComponentGuardEndsAPropertyTweenWhenTheComponentGoes) {
  struct Dial : engine::Component {
    float level = 0;
  };
  Dial* dial = box->add_component<Dial>();
  // The accessors hold a raw pointer to the component. Passing dial as the last argument ties the
  // tween to it, so that they are no longer called once it is destroyed, although the owner box
  // lives on.
  auto t = tween::property<float>(
      box, [dial] { return dial->level; }, [dial](const float& v) { dial->level = v; }, 1.0f, 1, dial);
  run(0.5f);
  EXPECT_FLOAT_EQ(dial->level, 0.5f);
  dial->destroy();
  run(1);
  EXPECT_FALSE(t.is_running());
  // The object is still there, so it was the component's end that stopped the tween.
  EXPECT_TRUE(box->in_world());
}

// A delayed call fires once, in the first frame at or after its time, also when it was
// made inside a component's update.
TEST_F(TweenTest, DelayedCallFiresOnceAtItsTime) {
  struct Scheduler : engine::Component {
    std::vector<double> fired;
    bool made = false;
    void update() override {
      // Acts in frame 10 only; the flag keeps it to a single call.
      if (made || engine::Runtime::current().time().frame != 10) return;
      made = true;
      auto& t = engine::Runtime::current().time();
      tween::delayed_call(object(), 1.0f, [this, &t] { fired.push_back(t.time); });
    }
  };
  auto* s = box->add_component<Scheduler>();
  frames(10, 1.0f / 60);
  // The call was made during the tenth frame, so this is also its starting time.
  const double made_at = rt.time().time;
  // One second is 60 frames: after 59 the call is still pending and the next frame must fire it.
  frames(59, 1.0f / 60);
  EXPECT_TRUE(s->fired.empty());
  frames(1, 1.0f / 60);
  ASSERT_EQ(s->fired.size(), 1u);
  EXPECT_NEAR(s->fired[0] - made_at, 1.0, 1e-6);
  // Two more seconds would reveal a call that repeats.
  frames(120, 1.0f / 60);
  EXPECT_EQ(s->fired.size(), 1u);
}

TEST_F(TweenTest, DelayedCallHandsOverItsParameterOrNullOnceItIsGone) {
  Object* spark = Object::spawn("Spark");
  Object* gone = Object::spawn("Gone");
  std::vector<Object*> got;
  auto show = [&](Object* p) { got.push_back(p); };
  tween::delayed_call(box, 0.5f, show, spark);
  tween::delayed_call(box, 0.5f, show, gone);
  // Destroyed while the call is pending. The call belongs to box, so it still comes, but with null
  // in place of the parameter.
  gone->destroy();
  run(0.5f);
  // Both calls fall due in the same frame and arrive in the order they were made.
  EXPECT_EQ(got, (std::vector<Object*>{spark, nullptr}));
}

// The blink of a highlight: a zero-length tween sets the value in the frame it is made,
// and its completion starts the real blink, whose id replaces the first.
TEST_F(TweenTest, ZeroLengthTweenAppliesAtOnceAndChainsFromItsCompletion) {
  float alpha = 0.3f;
  auto get = [&] { return alpha; };
  auto set = [&](const float& v) { alpha = v; };
  tween::TweenId current = 0;
  auto first = tween::property<float>(box, get, set, 1.0f, 0);
  current = first.id();
  // Runs inside the frame that finishes the first tween, so by the end of that frame current
  // already holds the id of the endless blink.
  first.on_complete([&] { current = tween::property<float>(box, get, set, 0.0f, 0.25f).set_loop_ping_pong().id(); });
  // Creating the tween writes nothing yet; the value changes when the next frame is stepped.
  EXPECT_EQ(alpha, 0.3f);
  frames(1);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_NE(current, first.id());
  EXPECT_FALSE(first.is_running());
  EXPECT_TRUE(tween::is_tweening(current));
  run(0.25f);
  EXPECT_EQ(alpha, 0.0f);  // the blink runs from the moment it was made
  // The blink has no end of its own, so it has to be cancelled before the count can reach zero.
  tween::cancel(current);
  EXPECT_EQ(tween::running_count(), 0u);
}

TEST_F(TweenTest, CallbacksMayStartAndCancelTweensOfTheSameObject) {
  box->transform().position = {10, 10, 0};
  // The callback starts three tweens on the object whose own tween is just finishing, so the
  // engine's list changes while it is being worked through.
  tween::rotate_z(box, -3, 0.25f).on_complete([this] {
    tween::rotate_z(box, 3, 0.5f).set_loop_ping_pong();
    tween::move_local_x(box, box->transform().position.x + 5, 0.2f).set_loop_ping_pong();
    tween::move_local_y(box, box->transform().position.y - 5, 0.2f).set_loop_ping_pong();
  });
  run(0.25f);
  EXPECT_FLOAT_EQ(box->transform().rotation.z, -3);
  // The three new ones only; the finished rotation is no longer counted.
  EXPECT_EQ(tween::running_count(), 3u);
  // Rounds to 10 frames, about 0.156 s, which is still inside the first 0.2 s leg, so x is on its
  // way from 10 to 15.
  run(0.1f + 1.0f / 64 * 4);
  EXPECT_GT(box->transform().position.x, 10);
  int cancelled_inside = 0;
  // The call has no owner, so cancelling the tweens of box from inside it does not touch the call
  // itself.
  tween::delayed_call(0, [&] {
    tween::cancel(box);
    ++cancelled_inside;
  });
  frames(1);
  // Read after the cancelling frame, as the moves may still have been applied within it.
  const Vec3 pos = box->transform().position;
  run(1);
  EXPECT_EQ(cancelled_inside, 1);
  EXPECT_EQ(box->transform().position, pos);
  EXPECT_EQ(tween::running_count(), 0u);
}

TEST_F(TweenTest, IdsArePositiveAndNeverRepeat) {
  std::vector<tween::TweenId> ids;
  for (int i = 0; i < 50; ++i) {
    auto t = tween::move_local_x(box, 1, 0.1f);
    ids.push_back(t.id());
    // Every second tween is cancelled at once, so ids would repeat here if freed ones were handed
    // out again.
    if (i % 2) t.cancel();
  }
  run(0.5f);
  ids.push_back(tween::delayed_call(0, [] {}).id());
  // Sorting puts the smallest id in front, so one check covers the sign of all, and brings equal
  // ids side by side for adjacent_find.
  std::sort(ids.begin(), ids.end());
  EXPECT_GT(ids.front(), 0);
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  tween::cancel(12345);  // unknown ids are harmless
  // A default-made handle refers to no tween, and the whole chain of setters must still be
  // callable on it.
  tween::Tween().set_delay(1).set_ease(tween::Ease::in_back).cancel();
}

}  // namespace

namespace {

// Tweens without an owner die with the scene they were made in; owned tweens of objects
// that survive the load go on, and tweens made by the new scene's objects run.
TEST_F(TweenTest, SceneChangeEndsOwnerlessTweensOfTheOldScene) {
  struct Starter : engine::Component {
    int* fired = nullptr;
    void awake() override {
      // Copies the pointer into the callback, so the callback does not reach back into the
      // component.
      tween::delayed_call(0.25f, [f = fired] { ++*f; });
    }
  };
  int old_calls = 0, new_calls = 0;
  float old_value = 0;
  tween::delayed_call(0.25f, [&] { ++old_calls; });
  tween::value(nullptr, 0.0f, 1.0f, 1, [&](float v) { old_value = v; });
  Object* keeper = Object::spawn("Keeper");
  keeper->dont_destroy_on_load();
  tween::move_local_x(keeper, 8, 1);
  // The counter is set before the component is attached, so that awake already finds it when the
  // scene starts.
  rt.scenes().add("next", [&new_calls] {
    auto root = Object::create("Root");
    auto s = std::make_shared<Starter>();
    s->fired = &new_calls;
    root->attach_component(s);
    return std::vector<std::shared_ptr<Object>>{root};
  });
  rt.scenes().load("next");
  frames(1);  // the scene switches at the end of this frame
  // One frame of a 1 s tween gives at most about 0.016; the value must stay there once the scene
  // has changed.
  const float at_switch = old_value;
  run(1);
  EXPECT_EQ(old_calls, 0);
  EXPECT_EQ(old_value, at_switch);
  EXPECT_LT(at_switch, 0.1f);
  EXPECT_EQ(new_calls, 1);
  // The keeper's tween runs across the switch: 1 + 64 frames cover its full second.
  EXPECT_FLOAT_EQ(keeper->transform().position.x, 8);
}

}  // namespace
