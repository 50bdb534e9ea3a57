/*
 * Checks the order in which component callbacks run by comparing a shared journal of strings with
 * an expected list after each action. The ordering tests build objects against the fixture's
 * runtime, step it one fixed frame at a time and drain the journal with take(), so a comparison
 * covers only what happened since the last drain. The remaining tests read an update counter, or
 * check lookups, world positions and sibling order.
 */
#include <gtest/gtest.h>

#include "recorder.hpp"

using engine::Object;
using engine::Runtime;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  // The journal is static and outlives each test's runtime, so entries left by an earlier test
  // would otherwise show up in the first take().
  void SetUp() override { Journal::lines().clear(); }
  Runtime rt;
};

std::vector<std::string> take() {
  // lines() returns a reference, but plain auto makes a copy, so clearing the journal next leaves
  // the result intact.
  auto out = Journal::lines();
  Journal::lines().clear();
  return out;
}

TEST_F(Lifecycle, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
  Object* a = Object::spawn("a");
  a->add_component<Recorder>();
  EXPECT_EQ(take(), (std::vector<std::string>{"a.awake", "a.enable"}));
  rt.step(engine::kFixedStep);
  EXPECT_EQ(take(), (std::vector<std::string>{"a.start", "a.update"}));
  rt.step(engine::kFixedStep);
  EXPECT_EQ(take(), (std::vector<std::string>{"a.update"}));
}

TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilFirstActivation) {
  // A tree built detached, with an inactive child, then placed in the world.
  auto root = Object::create("root");
  root->add_component<Recorder>();
  auto child = Object::create("child");
  // The child is still active when its Recorder is added, so the absence of child.awake from the
  // first list shows that a detached object doesn't wake its components.
  child->add_component<Recorder>();
  child->set_active(false);
  child->set_parent(root.get());
  root->set_parent(nullptr);
  EXPECT_EQ(take(), (std::vector<std::string>{"root.awake", "root.enable"}));

  rt.step(engine::kFixedStep);
  EXPECT_EQ(take(), (std::vector<std::string>{"root.start", "root.update"}));

  child->set_active(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"child.awake", "child.enable"}));
  // Off and on again before any step: awake isn't repeated, and the start still owed to the child
  // waits for the next frame.
  child->set_active(false);
  child->set_active(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"child.disable", "child.enable"}));
  rt.step(engine::kFixedStep);
  // Pending starts run ahead of the frame's updates, so child.start comes even before root.update.
  EXPECT_EQ(take(), (std::vector<std::string>{"child.start", "root.update", "child.update"}));
}

TEST_F(Lifecycle, StartRunsAfterAwakeOfEverythingCreatedTogether) {
  class Peer : public engine::Component {
   public:
    int seen_awake = -1;
    engine::Ref<Object> other;
    void awake() override { Journal::add(object()->name() + ".awake"); }
    void start() override { Journal::add(object()->name() + ".start saw " + (other ? "peer" : "none")); }
  };
  auto root = Object::create("root");
  auto* p1 = root->add_component<Peer>();
  auto b = Object::create("b");
  b->add_component<Peer>();
  b->set_parent(root.get());
  // Only root's Peer gets a reference, and it is set before the tree enters the world. b's stays
  // empty, tests false and reports "none".
  p1->other = b->ref();
  root->set_parent(nullptr);
  rt.step(engine::kFixedStep);
  EXPECT_EQ(take(), (std::vector<std::string>{"root.awake", "b.awake", "root.start saw peer", "b.start saw none"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndTakesChildren) {
  Object* parent = Object::spawn("p");
  parent->add_component<Recorder>();
  Object* kid = Object::spawn("k", parent);
  kid->add_component<Recorder>();
  rt.step(engine::kFixedStep);
  take();
  // The Ref turns false once the object is gone, which the raw kid pointer couldn't tell.
  engine::Ref<Object> kid_ref = kid->ref();
  parent->destroy();
  EXPECT_TRUE(kid_ref);  // still there until the end of the frame
  rt.step(engine::kFixedStep);
  EXPECT_FALSE(kid_ref);
  // Both objects still get their update in the frame that removes them. Then each phase covers the
  // whole tree, parent first: both disables, then both destroys.
  EXPECT_EQ(take(), (std::vector<std::string>{"p.update", "k.update", "p.disable", "k.disable", "p.destroy",
                                              "k.destroy"}));
  EXPECT_EQ(rt.find_root("p"), nullptr);
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdatesButKeepsObject) {
  Object* o = Object::spawn("o");
  auto* r = o->add_component<Recorder>();
  rt.step(engine::kFixedStep);
  r->set_enabled(false);
  // The count stays at 1 through these three frames and reaches 2 only in the step after
  // re-enabling.
  step_frames(rt, 3);
  EXPECT_EQ(r->updates, 1);
  r->set_enabled(true);
  rt.step(engine::kFixedStep);
  EXPECT_EQ(r->updates, 2);
}

TEST_F(Lifecycle, HierarchyFindsTagsPathsAndWorldTransforms) {
  Object* a = Object::spawn("a");
  Object* b = Object::spawn("b", a);
  Object* c = Object::spawn("c", b);
  c->set_tag("ObjectManager");
  c->add_component<Recorder>();
  a->transform().position = {1, 2, 0};
  a->transform().scale = {2, 2, 1};
  b->transform().position = {1, 0, 0};
  // Rotation is in degrees. c's offset (1, 0) turns into (0, 1), b's position makes it (1, 1), a's
  // scale (2, 2), and a's position (3, 4).
  b->transform().rotation.z = 90;
  c->transform().position = {1, 0, 0};

  // The path given to find() starts below a, while full_path() includes the root's own name.
  EXPECT_EQ(a->find("b/c"), c);
  EXPECT_EQ(c->full_path(), "a/b/c");
  EXPECT_EQ(rt.find_with_tag("ObjectManager"), c);
  EXPECT_EQ(rt.find_component<Recorder>(), c->get_component<Recorder>());
  const engine::Vec3 w = c->world_position();
  EXPECT_NEAR(w.x, 3.0f, 1e-5);  // a at (1,2), b at +2 in x, c rotated 90° → +2 in y
  EXPECT_NEAR(w.y, 4.0f, 1e-5);

  // c's own active flag is untouched. An inactive parent is enough to hide it from lookups, unless
  // find_component is told to include inactive objects.
  b->set_active(false);
  EXPECT_EQ(rt.find_with_tag("ObjectManager"), nullptr);
  EXPECT_EQ(rt.find_component<Recorder>(), nullptr);
  EXPECT_NE(rt.find_component<Recorder>(true), nullptr);

  // Reparenting with the world position kept.
  c->set_parent(nullptr, true);
  // c has no parent now, so its own transform alone has to yield (3, 4).
  const engine::Vec3 w2 = c->world_position();
  EXPECT_NEAR(w2.x, 3.0f, 1e-4);
  EXPECT_NEAR(w2.y, 4.0f, 1e-4);
  // The roots are a and c, so index 5 is brought down to the last place, 1.
  a->set_sibling_index(5);
  EXPECT_EQ(a->sibling_index(), 1);
}

}  // namespace
