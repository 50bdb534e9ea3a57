/*
 * Checks the lifetime of state kept in a context, where a slot is made on first get and found
 * again by key. Destructors and on_destroy append to a shared event list, and the tests compare
 * that list to prove the order of destruction. A context drops its newest slot first, and a
 * runtime drops its objects before its context.
 */
#include "engine/core/context.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"

namespace {

// Global because the entries are written by destructors, after the objects that made them are out
// of reach. Each test clears it first.
std::vector<std::string> g_events;

const engine::Context::Key kFirst{"first"};
const engine::Context::Key kSecond{"second"};

struct Counter {
  int value = 0;
  ~Counter() { g_events.push_back("counter " + std::to_string(value)); }
};

// Looks at the other slot while it goes: the slots made before it are still there.
struct Watcher {
  engine::Context* context = nullptr;
  ~Watcher() {
    // find() never makes a slot, so looking from a destructor cannot bring back one that is gone.
    const Counter* c = context ? context->find<Counter>(kFirst) : nullptr;
    g_events.push_back(c ? "watcher sees " + std::to_string(c->value) : "watcher sees nothing");
  }
};

TEST(Context, SlotsAreMadeOnceAndGoLastMadeFirst) {
  g_events.clear();
  {
    engine::Context context;
    EXPECT_EQ(context.find<Counter>(kFirst), nullptr);
    context.get<Counter>(kFirst).value = 7;
    EXPECT_EQ(context.get<Counter>(kFirst).value, 7);
    EXPECT_EQ(context.find<Counter>(kSecond), nullptr) << "another key is another slot";
    // Made second, so destroyed first: the counter is still there with 7. In the opposite order
    // the watcher would see nothing.
    context.get<Watcher>(kSecond).context = &context;
  }
  EXPECT_EQ(g_events, (std::vector<std::string>{"watcher sees 7", "counter 7"}));

  g_events.clear();
  engine::Context context;
  context.get<Counter>(kFirst).value = 1;
  context.drop(kFirst);
  EXPECT_EQ(g_events, std::vector<std::string>{"counter 1"});
  // 0 and not 1 shows a new object, not the old one handed out again.
  EXPECT_EQ(context.get<Counter>(kFirst).value, 0) << "a dropped slot is made anew";
  context.drop(kSecond);  // nothing there
}

struct UsesState : engine::Component {
  void on_destroy() override {
    // Needs the runtime to be still current, with its context intact, while its objects are being
    // destroyed.
    const Counter* c = engine::Runtime::current().context().find<Counter>(kFirst);
    g_events.push_back(c ? "destroyed, state " + std::to_string(c->value) : "destroyed, no state");
  }
};

// Module state outlives the scene objects of its runtime and goes with the runtime.
TEST(Context, TheRuntimeDropsItsStateAfterItsObjects) {
  g_events.clear();
  {
    engine::Runtime runtime;
    runtime.context().get<Counter>(kFirst).value = 3;
    engine::Object::spawn("User")->add_component<UsesState>();
    runtime.step(1.0f / 60);
  }
  EXPECT_EQ(g_events, (std::vector<std::string>{"destroyed, state 3", "counter 3"}));
  // A new runtime starts with no slots, so state cannot pass from one to the next.
  engine::Runtime next;
  EXPECT_EQ(next.context().find<Counter>(kFirst), nullptr);
}

}  // namespace
