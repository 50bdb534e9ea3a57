/*
 * Checks the multiplication question that guards actions meant for parents, from its wording
 * through the answer pad to the callbacks that open or refuse. One test wires a Button to a
 * ParentalGate in scene data, and two feed random presses to AnswerPad to measure how often
 * guessing succeeds. The GateTest fixture runs an app, asks through Require and taps the drawn
 * dialog through the input queue, counting both outcomes. Where a dialog is answered, the right
 * keys are worked out from the text it shows. Three wrong answers in a row replace the question
 * with a countdown, so the order of the answers matters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>

#include "core/answer_pad.hpp"
#include "core/parental_gate.hpp"
#include "core/parental_gate_question.hpp"
#include "engine/core/random.hpp"
#include "engine/device/dialog_overlay.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_system.hpp"
#include "core/register_types.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/device/dialogs.hpp"
#include "engine/input/register_types.hpp"
#include "engine/render/register_types.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/register_types.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/core/app_harness.hpp"
#include "tests/support/parental_gate_answer.hpp"

namespace {

// What the guarded button stands for: counts how often each way out was taken.
class GuardedCorner : public engine::Component {
 public:
  int opened = 0;
  int refused = 0;
  void Open() { ++opened; }
  void Refuse() { ++refused; }
};

// A button guarded in scene data: on_click asks the gate, the gate's on_passed opens the corner.
const char* kScene = R"({"objects": [
  {"name": "Corner", "components": [{"type": "GuardedCorner", "id": 5}]},
  {"name": "Corner_Btn", "components": [
    {"type": "Button", "fields": {"on_click": [{"target": {"ref": 7}, "method": "Ask", "args": []}]}},
    {"type": "ParentalGate", "id": 7, "fields": {
       "on_passed": [{"target": {"ref": 5}, "method": "Open", "args": []}],
       "on_refused": [{"target": {"ref": 5}, "method": "Refuse", "args": []}]}}]}]})";

// One launch of the guarded scene. opened is the count for a single effective tap: with the gate
// off, both taps get through and the check expects 2 * 1 = 2.
struct Case {
  const char* name;
  bool gate_on;
  const char* answer;  // "right", "wrong", "" (no question expected)
  int opened;
  int refused;
};

TEST(ParentalGate, AButtonInSceneDataOpensItsActionOnlyBehindTheGate) {
  // Scene data names its types and methods as text, so they have to be registered before a launch
  // builds the objects.
  auto& registry = engine::TypeRegistry::global();
  engine::render::register_types(registry);
  engine::input::register_types(registry);
  engine::ui::register_types(registry);
  core::register_types(registry);
  // "Open" and "Refuse" must match the method names in kScene, which is how on_passed and
  // on_refused find the corner.
  registry.add<GuardedCorner>("GuardedCorner").method("Open", &GuardedCorner::Open).method("Refuse", &GuardedCorner::Refuse);
  const Case cases[] = {
      {"right answer", true, "right", 1, 0},
      {"wrong answer", true, "wrong", 0, 1},
      {"gate switched off", false, "", 1, 0},
  };
  test_support::AppHarness app("ParentalGateSceneData");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Config config;
    config.offline = true;
    config.parental_gate = c.gate_on;
    app.launch(config, [](engine::SceneManager& scenes) {
      // Parsed once; the factory holds its own copy of the document, which outlives this callback.
      const auto doc = engine::parse_document(kScene, "gate.json");
      scenes.add("Gate", [doc] { return engine::build_objects(doc, "gate.json", &engine::Runtime::current().resources()); });
      scenes.load("Gate");
    });
    app.step(2);
    // Looked up again in each pass, because the launch has built new objects whose counters start
    // at 0.
    auto* corner = app.runtime().find_root("Corner")->get_component<GuardedCorner>();
    auto* button = app.runtime().find_root("Corner_Btn")->get_component<engine::ui::Button>();
    button->press();
    button->press();  // a second tap while asking changes nothing
    // Held as a std::string so that == compares the text and not two pointers.
    const std::string answer = c.answer;
    if (!answer.empty()) {
      const auto* gate = engine::device::current_dialog();
      ASSERT_NE(gate, nullptr);
      EXPECT_EQ(corner->opened, 0);
      // The list of presses is complete before the first one is made, so the loop does not read
      // the dialog's message after the last press has closed it.
      for (const auto& press : test_support::parental_gate_presses(gate->message, answer == "right"))
        EXPECT_TRUE(engine::device::press_dialog_button(press)) << press;
    }
    EXPECT_EQ(engine::device::current_dialog(), nullptr);
    EXPECT_EQ(corner->opened, c.gate_on ? c.opened : 2 * c.opened);  // switched off: each tap opens
    EXPECT_EQ(corner->refused, c.refused);
  }
}

// Every question: Sino-Korean words only, a two-digit product from factors 2 to 9.
TEST(ParentalGateQuestion, AsksInOneNumberSystemForATwoDigitProduct) {
  engine::Random random;
  random.seed(7);
  std::set<std::pair<int, int>> seen;
  // The seed is fixed, so these draws are the same in each run and the count of pairs below cannot
  // vary by chance.
  for (int i = 0; i < 5000; ++i) {
    const parental_gate::Question q = parental_gate::make_question(random);
    seen.insert({q.left, q.right});
    EXPECT_GE(q.product(), 10) << q.text();
    // Reads the two factors back out of the Korean text, which proves that wording and product
    // belong together.
    EXPECT_EQ(test_support::parental_gate_product(q.text()), q.product()) << q.text();
    for (const char* native : {"둘", "셋", "넷", "다섯", "여섯", "일곱", "여덟", "아홉"})
      EXPECT_EQ(q.text().find(native), std::string::npos) << q.text();
  }
  // Factors 2 to 9 make 8 * 8 = 64 ordered pairs. Six have a one-digit product: 2x2, 2x3, 3x2,
  // 2x4, 4x2 and 3x3. That leaves 58.
  EXPECT_EQ(seen.size(), 58u) << "every pair with a two-digit product is asked";
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ((parental_gate::Question{3, 9}.text()), "삼 곱하기 구는?");
  EXPECT_EQ((parental_gate::Question{7, 6}.text()), "칠 곱하기 육은?");
}

// A child pressing the pad's buttons at random until the question closes.
TEST(ParentalGatePad, RandomPressesPassFarUnderOnePercent) {
  const auto& buttons = parental_gate::pad_buttons();
  engine::Random random;
  // A fixed seed makes the measured rate repeatable, so the limit below cannot fail now and then
  // by bad luck.
  random.seed(20270102);
  constexpr int kTries = 10000;
  int passed = 0;
  long presses = 0;
  for (int t = 0; t < kTries; ++t) {
    parental_gate::AnswerPad pad(parental_gate::make_question(random).product());
    parental_gate::PadOutcome outcome = parental_gate::PadOutcome::typing;
    // A try goes on until a press ends it; digits and erasing keep the outcome at typing. Any
    // ending but right counts as not passed.
    while (outcome == parental_gate::PadOutcome::typing) {
      // size() is handed over as the upper end, so range has to exclude it for the index to stay
      // inside the list.
      outcome = pad.press(buttons[static_cast<std::size_t>(random.range(0, static_cast<int>(buttons.size())))]);
      ++presses;
    }
    passed += outcome == parental_gate::PadOutcome::right ? 1 : 0;
  }
  const double rate = static_cast<double>(passed) / kTries;
  std::printf("parental gate: %d of %d random-press tries passed (%.2f%%), %.1f presses a try\n", passed, kTries,
              rate * 100, static_cast<double>(presses) / kTries);
  // With 10000 tries this allows at most 99 passes.
  EXPECT_LT(rate, 0.01);
}

// The gate in a running app: the question's pad through the dialog and the real input pipeline.
class GateTest : public ::testing::Test {
 protected:
  GateTest() : app(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    engine::Config config;
    config.offline = true;
    // The render module is launched as well, since tap() takes the size for its layout from
    // render::screen_size().
    app.launch(config, [](engine::SceneManager& scenes) {
      scenes.add("Empty", [] { return std::vector<std::shared_ptr<engine::Object>>{}; });
      scenes.load("Empty");
    }, {engine::Module::render});
    app.step(2);
  }
  void ask() {
    parental_gate::Require([this] { ++passed; }, [this] { ++refused; });
  }
  // Null when no dialog is open. Call it again after a tap or a step, as either may close or
  // change the dialog.
  const engine::device::Dialog* shown() const { return engine::device::current_dialog(); }
  // Taps a button of the shown dialog where it is drawn, as a finger would.
  void tap(const std::string& name) {
    const auto* d = shown();
    // A fatal assertion leaves only this helper; the calling test goes on after it.
    ASSERT_NE(d, nullptr);
    // Computes the button rectangles from the dialog and the current screen size, so the tap lands
    // on the button's centre.
    const auto layout = engine::device::layout_dialog(*d, engine::render::screen_size());
    for (std::size_t i = 0; i < d->buttons.size(); ++i) {
      // Accepts the internal name, such as "Enter_Btn", or the visible text.
      if (d->buttons[i].name != name && d->buttons[i].text != name) continue;
      const engine::Rect r = layout.buttons[i];
      const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
      // Press and release get a step each, so the app sees the finger down in one frame and up in
      // a later one.
      engine::input::push_pointer({engine::input::PointerSample::Kind::down, 0, at});
      app.step();
      engine::input::push_pointer({engine::input::PointerSample::Kind::up, 0, at});
      app.step();
      // Leaves at once, because the tap may have closed the dialog that d points to.
      return;
    }
    FAIL() << "no button " << name;
  }
  void type(const std::vector<std::string>& presses) {
    for (const auto& p : presses) tap(p);
  }
  // Needs an open dialog, since shown() is used without a null check.
  int product() const { return test_support::parental_gate_product(shown()->message); }

  test_support::AppHarness app;
  int passed = 0;
  int refused = 0;
};

TEST_F(GateTest, TheAnswerIsTypedOnThePadAndConfirmed) {
  struct PadCase {
    const char* name;
    // The product is random and known only once the question is shown, so the keys are built from
    // it. For 42, p + 1 types 43 and p / 10 types just 4.
    std::function<std::vector<std::string>(int product)> presses;
    int passed;
    int refused;
  };
  // The key list for a number ends with the confirming key; dropping it leaves the digits alone.
  const auto digits = [](int n) {
    auto p = test_support::parental_gate_presses_for(n);
    p.pop_back();
    return p;
  };
  // In this order no three wrong answers come in a row (closing is no answer).
  const std::vector<PadCase> cases = {
      {"right", [](int p) { return test_support::parental_gate_presses_for(p); }, 1, 0},
      {"wrong", [](int p) { return test_support::parental_gate_presses_for(p + 1); }, 0, 1},
      {"nothing typed", [](int) { return std::vector<std::string>{"Enter_Btn"}; }, 0, 1},
      {"a slip erased",
       [&](int p) {
         // For 42 the keys are 9, erase, 4, 2, enter. If erasing did nothing, the pad would hold
         // 94 and ignore the 2.
         auto keys = std::vector<std::string>{"Digit_9", "Erase_Btn"};
         for (const auto& k : test_support::parental_gate_presses_for(p)) keys.push_back(k);
         return keys;
       },
       1, 0},
      {"one digit", [](int p) { return test_support::parental_gate_presses_for(p / 10); }, 0, 1},
      {"closed", [](int) { return std::vector<std::string>{"Digit_1", "Close_Btn"}; }, 0, 1},
      {"a third digit ignored",
       [&](int p) {
         // For 42 this types 4, 2, 5 and confirms; the entry has to stay at 42.
         auto keys = digits(p);
         keys.push_back("Digit_5");
         keys.push_back("Enter_Btn");
         return keys;
       },
       1, 0},
  };
  for (const PadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the fixture's counters only. The gate's own run of wrong answers carries on, which is
    // why the order of the rows matters.
    passed = refused = 0;
    ask();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->title, "보호자 확인");
    EXPECT_EQ(shown()->detail, "_ _");
    ASSERT_EQ(shown()->buttons.size(), parental_gate::pad_buttons().size());
    // Read before typing starts, because the last key closes the question.
    const auto presses = c.presses(product());
    type(presses);
    EXPECT_EQ(passed, c.passed);
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(shown(), nullptr) << "the question closed";
    app.step();
  }
  // What was typed shows as it is typed.
  ask();
  // For 42 this is Digit_4, and the display then reads "4 _": typed digits fill the blanks from
  // the left.
  const std::string first = "Digit_" + std::to_string(product() / 10);
  tap(first);
  EXPECT_EQ(shown()->detail, std::to_string(product() / 10) + " _");
  tap("Close_Btn");
}

// A child tapping anywhere on the screen: the question's dialog as the gate shows it, laid out
// on two screens, with taps that miss every button doing nothing.
TEST_F(GateTest, RandomScreenTapsPassFarUnderOnePercent) {
  ask();
  ASSERT_NE(shown(), nullptr);
  // A copy, because closing the question below ends the shown dialog while its layout is still
  // needed.
  const engine::device::Dialog dialog = *shown();
  const auto& buttons = parental_gate::pad_buttons();
  ASSERT_EQ(dialog.buttons.size(), buttons.size());
  // The simulation uses one index for both the drawn rectangles and the pad's buttons, so their
  // order has to agree.
  for (std::size_t i = 0; i < buttons.size(); ++i) ASSERT_EQ(dialog.buttons[i].name, buttons[i].name);
  tap("Close_Btn");
  engine::Random random;
  random.seed(33);
  // A wide and a narrower screen, since the share of the area covered by buttons depends on the
  // layout.
  for (const engine::Vec2 screen : {engine::Vec2{1920, 1080}, engine::Vec2{1024, 768}}) {
    const auto layout = engine::device::layout_dialog(dialog, screen);
    constexpr int kTries = 10000;
    int tries_passed = 0;
    for (int t = 0; t < kTries; ++t) {
      parental_gate::AnswerPad pad(parental_gate::make_question(random).product());
      parental_gate::PadOutcome outcome = parental_gate::PadOutcome::typing;
      while (outcome == parental_gate::PadOutcome::typing) {
        // Braces evaluate from left to right, so x is drawn before y and the seeded sequence stays
        // the same.
        const engine::Vec2 at{random.range(0.0f, screen.x), random.range(0.0f, screen.y)};
        // A point outside the rectangles leaves the outcome at typing and the loop draws another.
        // One tap presses one button as long as the rectangles do not overlap.
        for (std::size_t i = 0; i < layout.buttons.size(); ++i)
          if (layout.buttons[i].contains(at)) outcome = pad.press(buttons[i]);
      }
      tries_passed += outcome == parental_gate::PadOutcome::right ? 1 : 0;
    }
    const double rate = static_cast<double>(tries_passed) / kTries;
    std::printf("parental gate: %d of %d random-tap tries passed (%.2f%%) at %.0fx%.0f\n", tries_passed, kTries, rate * 100,
                screen.x, screen.y);
    EXPECT_LT(rate, 0.01);
  }
}

TEST_F(GateTest, ThreeWrongAnswersInARowLockItForAMinuteWithAVisibleWait) {
  // Asks anew and gives a wrong answer. With the gate locked there would be no question to read
  // the keys from.
  const auto wrong = [&] {
    ask();
    type(test_support::parental_gate_presses(shown()->message, false));
  };
  wrong();
  wrong();
  ask();
  type(test_support::parental_gate_presses(shown()->message));
  EXPECT_EQ(passed, 1) << "two wrong answers and a right one: no lock";
  EXPECT_FALSE(parental_gate::Locked());
  // The right answer has ended the first run, so three more wrong ones are needed. A count that
  // carried over would lock at the first of them.
  wrong();
  wrong();
  wrong();
  // Two refusals from before the right answer and three after it.
  EXPECT_EQ(refused, 5);
  EXPECT_TRUE(parental_gate::Locked());
  EXPECT_TRUE(app.logged("locked for a minute"));

  // While locked: a friendly wait with the seconds left, and no pad to guess on.
  ask();
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(shown()->title, "보호자 확인");
  EXPECT_NE(shown()->message.find("60초"), std::string::npos) << shown()->message;
  ASSERT_EQ(shown()->buttons.size(), 1u);
  // At 60 steps a second this is 30 seconds, which takes the display from 60 to 30.
  app.step(30 * 60);
  EXPECT_NE(shown()->message.find("30초"), std::string::npos) << shown()->message;
  tap("Close_Btn");
  // Closing the countdown counts as a refusal too: 5 becomes 6.
  EXPECT_EQ(refused, 6);
  EXPECT_EQ(shown(), nullptr);

  // The wait ends into the question, which then works as before.
  ask();
  EXPECT_EQ(shown()->buttons.size(), 1u);
  // About 30 seconds remain, and the limit allows 31. The countdown has one button, so more than
  // one means that the pad has appeared. shown() is tested first because the dialog may be null in
  // between.
  ASSERT_TRUE(app.run_until([&] { return shown() && shown()->buttons.size() > 1; }, 31 * 60));
  EXPECT_FALSE(parental_gate::Locked());
  EXPECT_NE(test_support::parental_gate_product(shown()->message), -1);
  type(test_support::parental_gate_presses(shown()->message));
  // No new request was made after the countdown: the one asked during the wait is answered, and
  // its callback takes passed from 1 to 2.
  EXPECT_EQ(passed, 2);
}

}  // namespace
