/*
 * Checks when coroutine routines resume, stop and release their frames, and how a runtime carries
 * on after an exception from a phase hook. A routine started on a Host runs at once up to its
 * first co_await, and later steps of the runtime resume it. Tests follow it through the journal,
 * counters or captured frame numbers. Those are passed as raw pointers, so they must outlive the
 * routine.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "recorder.hpp"

using engine::Object;
using engine::Routine;
using engine::Runtime;

namespace {

// Its two journal entries mark the points in a frame between which routines resume.
class Host : public engine::Component {
 protected:
  void update() override { Journal::add("update"); }
  void late_update() override { Journal::add("late"); }
};

class Routines : public ::testing::Test {
 protected:
  void SetUp() override { Journal::lines().clear(); }
  Runtime rt;
  // Members are initialised in declaration order, so the runtime exists before the object is
  // spawned, and the component is added last.
  Object* obj = Object::spawn("host");
  Host* host = obj->add_component<Host>();
};

Routine waits_next_frame() {
  Journal::add("nf:begin");
  co_await engine::next_frame;
  Journal::add("nf:resumed");
}

Routine waits_end_of_frame() {
  Journal::add("eof:begin");
  co_await engine::end_of_frame;
  Journal::add("eof:resumed");
  // Waiting again from within the end-of-frame phase lasts until the next frame's end, so
  // eof:again appears one step later.
  co_await engine::end_of_frame;
  Journal::add("eof:again");
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateNextFrameAfterUpdate) {
  rt.step(engine::kFixedStep);  // host starts
  Journal::lines().clear();
  host->start_routine(waits_next_frame());
  host->start_routine(waits_end_of_frame());
  rt.step(engine::kFixedStep);
  rt.step(engine::kFixedStep);
  // Each row after the first is one step. Both begin entries come before any step because
  // start_routine() runs the body at once.
  EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"nf:begin", "eof:begin",
                                                        "update", "nf:resumed", "late", "eof:resumed",
                                                        "update", "late", "eof:again"}));
}

Routine counter(int* n) {
  while (true) {
    ++*n;
    co_await engine::next_frame;
  }
}

TEST_F(Routines, StopByNameStopsOnlyThatName) {
  int a = 0, b = 0;
  host->start_routine("a", counter(&a));
  host->start_routine("b", counter(&b));
  step_frames(rt, 2);
  host->stop_routine("a");
  step_frames(rt, 3);
  // Each counter is 1 at the start and 3 after two steps. The stopped one stays there while the
  // other gains three more.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 6);
  host->stop_all_routines();
  step_frames(rt, 2);
  EXPECT_EQ(b, 6);
}

TEST_F(Routines, DeactivationEndsRoutinesAndInactiveObjectsStartNone) {
  int n = 0;
  Object* child = Object::spawn("child", obj);
  auto* c = child->add_component<Host>();
  c->start_routine(counter(&n));
  step_frames(rt, 2);
  obj->set_active(false);  // the parent: the child's routines end too
  obj->set_active(true);
  step_frames(rt, 3);
  // One run at the start plus two steps gives 3. Turning the parent back on doesn't revive the
  // child's routine.
  EXPECT_EQ(n, 3);
  child->set_active(false);
  // An id of 0 means that no routine was started.
  EXPECT_EQ(c->start_routine(counter(&n)), 0u);
}

// Reports through a flag owned by the test that the object holding it was destroyed.
struct Tracker {
  bool* destroyed;
  ~Tracker() { *destroyed = true; }
};

Routine touches_owner(Host* owner, int* runs, bool* locals_destroyed) {
  // Lives in the coroutine frame. The loop never ends, so this destructor runs only when the frame
  // itself is destroyed.
  Tracker t{locals_destroyed};
  while (true) {
    ++*runs;
    owner->set_enabled(owner->enabled());  // would be a use after free if it ran late
    co_await engine::seconds(0.1);
  }
}

TEST_F(Routines, DestroyedOwnerNeverRunsAgainAndFramesAreFreed) {
  int runs = 0;
  bool locals_destroyed = false;
  host->start_routine(touches_owner(host, &runs, &locals_destroyed));
  // Seven steps of 1/60 s cover one wait of 0.1 s but not two, so there are two runs: the one at
  // the start and one after the wait.
  step_frames(rt, 7);
  EXPECT_EQ(runs, 2);
  obj->destroy();
  // Destruction is deferred, so it takes this step for the owner to go and its routine's frame to
  // be freed.
  rt.step(engine::kFixedStep);
  EXPECT_TRUE(locals_destroyed);
  // Half a second, enough for several more waits to fall due if the routine were still scheduled.
  step_frames(rt, 30);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(rt.scheduler().size(), 0u);
}

Routine child_routine(std::vector<std::string>* log) {
  log->push_back("child:1");
  co_await engine::next_frame;
  log->push_back("child:2");
}

Routine parent_routine(std::vector<std::string>* log) {
  log->push_back("parent:1");
  // The child starts inside this await without waiting for a frame, and the parent resumes in the
  // same step in which the child ends.
  co_await child_routine(log);
  log->push_back("parent:2");
}

TEST_F(Routines, AwaitingARoutineRunsItToTheEndFirst) {
  std::vector<std::string> log;
  host->start_routine(parent_routine(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent:1", "child:1"}));
  rt.step(engine::kFixedStep);
  EXPECT_EQ(log, (std::vector<std::string>{"parent:1", "child:1", "child:2", "parent:2"}));
}

Routine wait_seconds(double t, int* frame_out, Runtime* rt) {
  co_await engine::seconds(t);
  *frame_out = static_cast<int>(rt->time().frame);
}

Routine wait_until(bool* flag, int* frame_out, Runtime* rt) {
  co_await engine::until([flag] { return *flag; });
  *frame_out = static_cast<int>(rt->time().frame);
}

TEST_F(Routines, SecondsFollowScaledTimeAndUntilPolls) {
  int one_second = -1, paused = -1, until_frame = -1;
  bool flag = false;
  host->start_routine(wait_seconds(1.0, &one_second, &rt));
  host->start_routine(wait_until(&flag, &until_frame, &rt));
  // One second is due on the 60th step, so after 59 the output still holds -1.
  step_frames(rt, 59);
  EXPECT_EQ(one_second, -1);
  rt.step(engine::kFixedStep);
  EXPECT_EQ(one_second, 60);

  // Scaled time stands still while frames keep counting. The paused stretch ends at frame 160, and
  // the 0.5 s wait then takes 30 more, to 190.
  rt.time().scale = 0;
  host->start_routine(wait_seconds(0.5, &paused, &rt));
  step_frames(rt, 100);
  EXPECT_EQ(paused, -1);
  rt.time().scale = 1;
  step_frames(rt, 30);
  EXPECT_EQ(paused, 190);

  // The condition is polled by the step, so the change is noticed in the next frame, 191.
  flag = true;
  rt.step(engine::kFixedStep);
  EXPECT_EQ(until_frame, 191);
}

TEST_F(Routines, TimedCallsRunWhenDueAndCancel) {
  int fired = 0, repeated = 0;
  host->invoke("once", 0.5, [&] { ++fired; });
  host->invoke("cancelled", 0.2, [&] { fired += 100; });
  host->invoke_repeating("tick", 0.1, 0.1, [&] { ++repeated; });
  EXPECT_TRUE(host->is_invoking("once"));
  // Had this call still run, fired would be 101 instead of 1.
  host->cancel_invoke("cancelled");
  // The 0.5 s call is due on step 30, so it hasn't fired after 29. By step 30 the repeating call
  // has run at 0.1, 0.2, 0.3, 0.4 and 0.5 s.
  step_frames(rt, 29);
  EXPECT_EQ(fired, 0);
  rt.step(engine::kFixedStep);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(host->is_invoking("once"));
  EXPECT_EQ(repeated, 5);
  // Without a name, every timed call of the component is cancelled.
  host->cancel_invoke();
  EXPECT_FALSE(host->is_invoking());
  step_frames(rt, 30);
  EXPECT_EQ(repeated, 5);
}

Routine stops_itself(Host* h, int* n) {
  ++*n;
  co_await engine::next_frame;
  ++*n;
  // The body is still executing here, and a coroutine may be destroyed only while suspended. It
  // therefore runs on to the next co_await and is never resumed, which leaves n at 2.
  h->stop_all_routines();
  co_await engine::next_frame;
  ++*n;
}

TEST_F(Routines, ARoutineMayStopItself) {
  int n = 0;
  host->start_routine(stops_itself(host, &n));
  step_frames(rt, 5);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(rt.scheduler().size(), 0u);
}

}  // namespace

namespace {

TEST(FrameFailures, AnExceptionOutOfAFrameIsLoggedAndTheNextFrameRuns) {
  // Module hooks (drawing, input) are not guarded one by one as component steps are.
  struct Case {
    const char* name;
    engine::Phase phase;
    bool bad_alloc;
  };
  for (const Case& c : {Case{"render hook, out of memory", engine::Phase::render, true},
                        Case{"input hook", engine::Phase::input, false},
                        Case{"finish hook", engine::Phase::finish, false}}) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    int hook_runs = 0;
    rt.add_hook(c.phase, [&] {
      ++hook_runs;
      // Frames count from 1, so the third of the five steps throws. hook_runs has already been
      // raised by then, so it still reaches 5.
      if (rt.time().frame != 3) return;
      if (c.bad_alloc) throw std::bad_alloc();
      throw std::runtime_error("boom");
    });
    const std::size_t log_start = engine::log::record_size();
    std::vector<bool> results;
    for (int i = 0; i < 5; ++i) results.push_back(rt.step_logged(engine::kFixedStep));
    EXPECT_EQ(results, (std::vector<bool>{true, true, false, true, true}));
    EXPECT_TRUE(engine::log::record_contains_since(log_start, "frame 3 failed: "));
    EXPECT_EQ(hook_runs, 5);
    // The exception must not leave the runtime believing it is still in the end-of-frame phase.
    EXPECT_FALSE(rt.in_end_of_frame_phase());
    // The failed frame is counted too.
    EXPECT_EQ(rt.time().frame, 5u);
  }
}

}  // namespace
