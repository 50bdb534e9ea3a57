/*
 * Checks collider shapes, camera rays and the way pointer and key events travel through the input
 * phase. Shape tests ask a collider directly, and ray tests pick by depth, scene order, enabled
 * state and layer. The event tests push samples into a queue, run step() to have them handled,
 * then read the input state, listeners or a collider's handler. Listeners and filters are
 * registered globally, so each test that adds one removes it by its id.
 */
#include <gtest/gtest.h>

#include "engine/input/collider2d.hpp"
#include "engine/input/input.hpp"
#include "engine/input/physics2d.hpp"
#include "tests/engine/render/headless_fixture.hpp"
#include "tests/support/case_name.hpp"

using engine::Object;
using engine::Vec2;
using engine::input::BoxCollider2D;
using engine::input::CircleCollider2D;
using test_support::HeadlessWorld;

namespace {

// One box placement and one test point. Offset and size belong to the collider, the three vectors
// to the object's transform, with rotation in degrees.
struct OverlapCase {
  const char* what;
  engine::Vec3 position, rotation, scale;
  Vec2 offset, size;
  Vec2 point;
  bool inside;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.what; }

// HeadlessWorld is already a test fixture, so the parameter comes in through the interface class
// instead of a second fixture base.
class BoxOverlap : public HeadlessWorld, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(BoxOverlap, PointInsideMovedTurnedScaledBox) {
  const auto& c = GetParam();
  Object* o = Object::spawn("Box");
  o->transform().position = c.position;
  o->transform().rotation = c.rotation;
  o->transform().scale = c.scale;
  auto* box = o->add_component<BoxCollider2D>();
  box->offset = c.offset;
  box->size = c.size;
  EXPECT_EQ(box->overlap_point(c.point), c.inside) << c.what;
}

// A 2 by 1 box reaches 1 and 0.5 from its centre, so {1, 0.5} is on the corner and inside, while y
// = 0.6 is out. Scale 3 gives a half width of 1.5, so 1.4 is in. Turned by 90 degrees, the 4 by 1
// box stands upright: 1.9 is inside along y and outside along x. The depth of the moved box plays
// no part.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxOverlap,
    ::testing::Values(OverlapCase{"centre", {0, 0, 0}, {}, {1, 1, 1}, {}, {2, 1}, {0, 0}, true},
                      OverlapCase{"edge counts", {0, 0, 0}, {}, {1, 1, 1}, {}, {2, 1}, {1, 0.5f}, true},
                      OverlapCase{"outside", {0, 0, 0}, {}, {1, 1, 1}, {}, {2, 1}, {0, 0.6f}, false},
                      OverlapCase{"moved", {5, 5, 3}, {}, {1, 1, 1}, {}, {1, 1}, {5.4f, 4.6f}, true},
                      OverlapCase{"offset", {0, 0, 0}, {}, {1, 1, 1}, {2, 0}, {1, 1}, {2.4f, 0}, true},
                      OverlapCase{"offset leaves origin", {0, 0, 0}, {}, {1, 1, 1}, {2, 0}, {1, 1}, {0, 0}, false},
                      OverlapCase{"scaled", {0, 0, 0}, {}, {3, 1, 1}, {}, {1, 1}, {1.4f, 0}, true},
                      OverlapCase{"turned", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {}, {4, 1}, {0, 1.9f}, true},
                      OverlapCase{"turned, old extent", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {}, {4, 1}, {1.9f, 0}, false}),
    test_support::PrintedCaseName{});

TEST_F(HeadlessWorld, CircleUsesTheLargerScale) {
  Object* o = Object::spawn("Ball");
  o->transform().scale = {2, 1, 1};
  auto* c = o->add_component<CircleCollider2D>();
  c->radius = 1;
  // The larger scale, 2, makes the radius 2 in both directions, so 1.9 along the unscaled y axis
  // is inside. The point {1.5, 1.5} lies about 2.12 away and is outside, though still within the
  // bounds.
  EXPECT_TRUE(c->overlap_point({0, 1.9f}));
  EXPECT_FALSE(c->overlap_point({1.5f, 1.5f}));
  EXPECT_EQ(c->world_bounds(), (engine::Rect{-2, -2, 4, 4}));
}

TEST_F(HeadlessWorld, RayFromCameraFindsTheNearestEnabledCollider) {
  auto* cam = make_camera();
  // All boxes sit on the line through the screen centre and differ only in depth. Smaller z is
  // nearer to the camera.
  auto make = [](const char* name, float z) {
    Object* o = Object::spawn(name);
    o->transform().position = {0, 0, z};
    return o->add_component<BoxCollider2D>();
  };
  auto* far = make("Far", 5);
  auto* near = make("Near", -1);
  auto* last = make("SameDepthLater", 5);
  EXPECT_EQ(engine::input::raycast_from_camera(*cam, {960, 540}).collider, near);
  near->set_enabled(false);
  EXPECT_EQ(engine::input::raycast_from_camera(*cam, {960, 540}).collider, last);  // later in scene order wins a tie
  // Deactivating the object takes its collider out of the search just as disabling the component
  // does, which leaves Far alone.
  last->object()->set_active(false);
  auto hit = engine::input::raycast_from_camera(*cam, {960, 540});
  EXPECT_EQ(hit.collider, far);
  EXPECT_EQ(hit.object()->name(), "Far");
  EXPECT_FALSE(engine::input::raycast_from_camera(*cam, {10, 10}));  // nothing there
  EXPECT_EQ(engine::input::raycast_all_from_camera(*cam, {960, 540}).size(), 1u);
  far->object()->set_layer(3);
  // Clears bit 3, the layer Far was just moved to. The ray follows the camera's mask, so what the
  // camera does not show cannot be hit.
  cam->culling_mask = ~(1 << 3);
  EXPECT_FALSE(engine::input::raycast_from_camera(*cam, {960, 540}));
}

// Sits on the same object as the collider and receives the pointer calls meant for it.
class PressCounter : public engine::Component, public engine::input::ColliderPointerHandler {
 public:
  int downs = 0, drags = 0, ups = 0, as_button = 0;
  void on_mouse_down() override { ++downs; }
  void on_mouse_drag() override { ++drags; }
  void on_mouse_up() override { ++ups; }
  void on_mouse_up_as_button() override { ++as_button; }
};

TEST_F(HeadlessWorld, PressesReachCollidersThroughTheInputPhase) {
  make_camera();
  Object* o = Object::spawn("Touch");
  o->add_component<BoxCollider2D>();
  auto* counter = o->add_component<PressCounter>();
  using engine::input::PointerSample;
  engine::input::push_pointer({PointerSample::Kind::down, 0, {960, 540}});
  step();
  EXPECT_TRUE(engine::input::pointer_went_down());
  EXPECT_TRUE(engine::input::pointer_held());
  EXPECT_EQ(counter->downs, 1);
  // The pointer leaves the box, but the drag still goes to the collider on which the press began.
  engine::input::push_pointer({PointerSample::Kind::move, 0, {1500, 540}});
  step();
  EXPECT_FALSE(engine::input::pointer_went_down());
  EXPECT_EQ(counter->drags, 1);
  engine::input::push_pointer({PointerSample::Kind::up, 0, {1500, 540}});
  // The release also goes to the pressed collider. Only the as-button call needs the pointer to be
  // over it at that moment.
  step();
  EXPECT_TRUE(engine::input::pointer_went_up());
  EXPECT_FALSE(engine::input::pointer_held());
  EXPECT_EQ(counter->ups, 1);
  EXPECT_EQ(counter->as_button, 0);  // released away from it
  EXPECT_EQ(engine::input::pointer_position(), (Vec2{1500, 540}));
}

TEST_F(HeadlessWorld, MultiTouchOffCountsOnlyTheFirstFinger) {
  using engine::input::PointerSample;
  std::vector<int> seen;
  const int id = engine::input::add_pointer_listener([&](const PointerSample& p) { seen.push_back(p.pointer_id); });
  engine::input::set_multi_touch(false);
  engine::input::push_pointer({PointerSample::Kind::down, 3, {10, 10}});
  engine::input::push_pointer({PointerSample::Kind::down, 4, {500, 500}});
  engine::input::push_pointer({PointerSample::Kind::move, 4, {510, 500}});
  step();
  // Finger 3 is already down, so both samples of finger 4 are dropped before they reach the
  // listener.
  EXPECT_EQ(seen, (std::vector<int>{3}));
  EXPECT_EQ(engine::input::touch_count(), 1);
  engine::input::push_pointer({PointerSample::Kind::up, 3, {10, 10}});
  // The press of finger 4 was never counted, so its release is dropped too. Finger 3 is up by
  // then, and the next press of finger 4 counts as a first finger: the listener sees 3, 3, 4.
  engine::input::push_pointer({PointerSample::Kind::up, 4, {510, 500}});
  engine::input::push_pointer({PointerSample::Kind::down, 4, {20, 20}});  // a new first finger
  step();
  EXPECT_EQ(seen, (std::vector<int>{3, 3, 4}));
  EXPECT_EQ(engine::input::pointer_position(), (Vec2{20, 20}));

  // Turned back on while finger 4 is still down, so finger 5 becomes the second touch.
  engine::input::set_multi_touch(true);
  engine::input::push_pointer({PointerSample::Kind::down, 5, {30, 30}});
  step();
  EXPECT_EQ(seen.back(), 5);
  EXPECT_EQ(engine::input::touch_count(), 2);
  EXPECT_EQ(engine::input::pointer_position(), (Vec2{20, 20}));  // the primary stays the first finger
  engine::input::remove_pointer_listener(id);
}

TEST_F(HeadlessWorld, FilterHidesThePressItTakes) {
  using engine::input::PointerSample;
  make_camera();
  Object* o = Object::spawn("Touch");
  o->add_component<BoxCollider2D>();
  auto* counter = o->add_component<PressCounter>();
  bool modal = true;
  int filter_saw = 0;
  const int id = engine::input::add_pointer_filter([&](const PointerSample&) {
    ++filter_saw;
    return modal;
  });
  engine::input::push_pointer({PointerSample::Kind::down, 0, {960, 540}});
  step();
  modal = false;  // the dialog closes while the finger is still down
  engine::input::push_pointer({PointerSample::Kind::up, 0, {960, 540}});
  step();
  // The filter is asked about the release as well, although it took the press.
  EXPECT_EQ(filter_saw, 2);
  // The filter lets the release through, yet it is withheld because its press was taken. Otherwise
  // the scene would get a release without a press.
  EXPECT_EQ(counter->downs + counter->ups, 0);
  EXPECT_FALSE(engine::input::pointer_held());
  engine::input::push_pointer({PointerSample::Kind::down, 0, {960, 540}});
  // Press and release may share one frame: both are handled in order, and together they make a
  // full click.
  engine::input::push_pointer({PointerSample::Kind::up, 0, {960, 540}});
  step();
  EXPECT_EQ(counter->as_button, 1);
  engine::input::remove_pointer_filter(id);
}

TEST_F(HeadlessWorld, KeysGoDownForOneFrame) {
  engine::input::push_key(engine::input::Key::back, true);
  step();
  EXPECT_TRUE(engine::input::key_went_down(engine::input::Key::back));
  EXPECT_TRUE(engine::input::key_held(engine::input::Key::back));
  // A step without new key events ends the went-down state, while held lasts until the release is
  // pushed.
  step();
  EXPECT_FALSE(engine::input::key_went_down(engine::input::Key::back));
  EXPECT_TRUE(engine::input::key_held(engine::input::Key::back));
  engine::input::push_key(engine::input::Key::back, false);
  step();
  EXPECT_TRUE(engine::input::key_went_up(engine::input::Key::back));
  EXPECT_FALSE(engine::input::key_held(engine::input::Key::back));
  // Two names lead to the back key, and a name without a key of its own gives other.
  EXPECT_EQ(engine::input::key_from_name("Escape"), engine::input::Key::back);
  EXPECT_EQ(engine::input::key_from_name("back"), engine::input::Key::back);
  EXPECT_EQ(engine::input::key_from_name("menu"), engine::input::Key::other);
}

}  // namespace
