/*
 * Makes one chosen lifecycle step of a component throw and checks that the runtime logs the
 * failure against the object while the frame and its neighbours go on. Thrower and Recorder write
 * to one shared Journal, which the tests clear and search to see which steps ran. The
 * parameterized test brings each step about in its own way, and the second test counts steps over
 * a whole Runtime lifetime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log.hpp"
#include "recorder.hpp"
#include "tests/support/case_name.hpp"

using engine::Object;
using engine::Runtime;

namespace {

// Throws from the one lifecycle step it is told to, and journals every step it gets to.
class Thrower : public engine::Component {
 public:
  // Static so that a test can choose the step before the component exists, which the earliest
  // steps need. An empty value matches no step, so nothing throws.
  static inline std::string failing;

 protected:
  void awake() override { run("awake"); }
  void on_enable() override { run("on_enable"); }
  void start() override { run("start"); }
  void update() override { run("update"); }
  void on_disable() override { run("on_disable"); }
  void on_destroy() override { run("on_destroy"); }

 private:
  // The journal line is written before the throw, so a step that fails still counts as reached.
  void run(const std::string& step) {
    Journal::add(object()->name() + "." + step);
    if (step == failing) throw std::runtime_error("broken " + step);
  }
};

struct Case {
  const char* step;
  // How the scene gets the step to run.
  enum { create, disable_component, deactivate_object, destroy } how;
};

void PrintTo(const Case& c, std::ostream* os) {
  // Indexed by the enum value, so the texts must keep the order of the enumerators. The trigger is
  // printed because on_disable has three cases that the step alone would not tell apart.
  static constexpr const char* kHow[] = {"create", "disable component", "deactivate object", "destroy"};
  *os << c.step << " at " << kHow[c.how];
}

class ThrowingComponent : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { Journal::lines().clear(); }
  // TearDown runs before rt is destroyed, so the steps that its destruction causes no longer
  // throw.
  void TearDown() override { Thrower::failing.clear(); }
  Runtime rt;
};

TEST_P(ThrowingComponent, IsLoggedWithItsObjectAndTheFrameGoesOn) {
  const Case c = GetParam();
  Thrower::failing = c.step;
  // Searches start from this position, so a message logged by an earlier case cannot satisfy this
  // one.
  const std::size_t from = engine::log::record_size();

  Object* bad = Object::spawn("Faulty");
  auto* thrower = bad->add_component<Thrower>();
  Object* good = Object::spawn("Healthy");
  good->add_component<Recorder>();
  EXPECT_TRUE(rt.step_logged(engine::kFixedStep));

  switch (c.how) {
    case Case::create: break;
    case Case::disable_component: thrower->set_enabled(false); break;
    case Case::deactivate_object: bad->set_active(false); break;
    case Case::destroy: bad->destroy(); break;
  }
  // The frame that runs the throwing step is not a failed frame, and the neighbour updates in it.
  Journal::lines().clear();
  EXPECT_TRUE(rt.step_logged(engine::kFixedStep));
  EXPECT_NE(std::find(Journal::lines().begin(), Journal::lines().end(), "Healthy.update"), Journal::lines().end());

  // For the update case this reads "update of Faulty failed: broken update": step, object name,
  // then the exception's own text.
  const std::string expected = std::string(c.step) + " of Faulty failed: broken " + c.step;
  EXPECT_TRUE(engine::log::record_contains_since(from, expected)) << expected;
  EXPECT_FALSE(engine::log::record_contains_since(from, "frame "));
}

// A throwing awake or on_enable does not keep the component from starting and updating.
TEST(ThrowingEarlyStep, DoesNotStopTheLaterSteps) {
  for (const char* step : {"awake", "on_enable"}) {
    SCOPED_TRACE(step);
    Journal::lines().clear();
    Thrower::failing = step;
    {
      // The inner block destroys the runtime before the counting below, because on_destroy is only
      // reached when the runtime goes away.
      Runtime rt;
      Object::spawn("Faulty")->add_component<Thrower>();
      rt.step(engine::kFixedStep);
      rt.step(engine::kFixedStep);
    }
    Thrower::failing.clear();
    const auto& lines = Journal::lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Faulty.start"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Faulty.update"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Faulty.on_destroy"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, ThrowingComponent,
                         ::testing::Values(Case{"awake", Case::create}, Case{"on_enable", Case::create},
                                           Case{"start", Case::create}, Case{"update", Case::create},
                                           Case{"on_disable", Case::disable_component},
                                           Case{"on_disable", Case::deactivate_object},
                                           Case{"on_disable", Case::destroy}, Case{"on_destroy", Case::destroy}),
                         test_support::PrintedCaseName{});

}  // namespace
