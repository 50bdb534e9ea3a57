// Where frames run on the real clock (the browser page), automation's taps, drags and keys
// cannot step frames: they queue their input with frame breaks, and the frames that follow
// handle it one step at a time, as stepped frames would.
#include <gtest/gtest.h>

#include "engine/automation/server.hpp"
#include "engine/input/input.hpp"
#include "tests/engine/render/headless_fixture.hpp"

namespace {

using test_support::HeadlessWorld;
using engine::input::Key;

class RealClockInput : public HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    engine::automation::set_real_clock_step(engine::input::push_frame_break);
  }
};

TEST_F(RealClockInput, ATapPressesInOneFrameAndReleasesInTheNext) {
  const auto frame = rt().time().frame;
  ASSERT_EQ(command(R"({"cmd":"tap","x":300,"y":200})")["ok"], true);
  EXPECT_EQ(rt().time().frame, frame) << "the command itself runs no frame";
  step();
  EXPECT_TRUE(engine::input::pointer_went_down());
  EXPECT_FALSE(engine::input::pointer_went_up());
  EXPECT_EQ(engine::input::pointer_position(), (engine::Vec2{300, 200}));
  step();
  EXPECT_TRUE(engine::input::pointer_went_up());
  EXPECT_FALSE(engine::input::pointer_held());
  step();
  EXPECT_FALSE(engine::input::pointer_went_up()) << "nothing left queued";
}

TEST_F(RealClockInput, ADragMovesOneStepAFrameAndKeysGoDownForOneFrame) {
  ASSERT_EQ(command(R"({"cmd":"drag","from":[100,100],"to":[500,100],"frames":4})")["ok"], true);
  step();
  EXPECT_TRUE(engine::input::pointer_went_down());
  for (float x : {200.f, 300.f, 400.f, 500.f}) {
    step();
    EXPECT_TRUE(engine::input::pointer_held());
    EXPECT_EQ(engine::input::pointer_position(), (engine::Vec2{x, 100})) << "each move in a frame of its own";
  }
  step();
  EXPECT_TRUE(engine::input::pointer_went_up());

  ASSERT_EQ(command(R"({"cmd":"key","key":"escape"})")["ok"], true);
  step();
  EXPECT_TRUE(engine::input::key_went_down(Key::back));
  step();
  EXPECT_TRUE(engine::input::key_went_up(Key::back));
  EXPECT_FALSE(engine::input::key_held(Key::back));
}

}  // namespace
