/*
 * Runs a button that is wired to a parental gate purely through scene data, from the tap to the
 * action behind it. The tap calls the gate, which either asks a question in a device dialog or,
 * when switched off in the config, passes at once; its two event lists then call a counting
 * component. Each case is a fresh launch of the same scene, so the counters start at zero.
 */
#include <gtest/gtest.h>

#include "core/parental_gate.hpp"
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

struct Case {
  const char* name;
  bool gate_on;
  const char* answer;  // "right", "wrong", "" (no question expected)
  int opened;
  int refused;
};

TEST(ParentalGate, AButtonInSceneDataOpensItsActionOnlyBehindTheGate) {
  // The scene text names its components by string, so every type it uses must be registered before
  // the scene is built.
  auto& registry = engine::TypeRegistry::global();
  engine::render::register_types(registry);
  engine::input::register_types(registry);
  engine::ui::register_types(registry);
  core::register_types(registry);
  // The method names given here are the ones the event lists in the scene text refer to.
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
      const auto doc = engine::parse_document(kScene, "gate.json");
      // The document is parsed once and copied into the factory, while the resources are looked up
      // only when the scene is built, so they come from the runtime then running.
      scenes.add("Gate", [doc] { return engine::build_objects(doc, "gate.json", &engine::Runtime::current().resources()); });
      scenes.load("Gate");
    });
    // The load takes effect during a step; before that the root objects cannot be found.
    app.step(2);
    auto* corner = app.runtime().find_root("Corner")->get_component<GuardedCorner>();
    auto* button = app.runtime().find_root("Corner_Btn")->get_component<engine::ui::Button>();
    button->press();
    button->press();  // a second tap while asking changes nothing
    const std::string answer = c.answer;
    if (!answer.empty()) {
      const auto* gate = engine::device::current_dialog();
      ASSERT_NE(gate, nullptr);
      // With the question still open, neither tap may have reached the action.
      EXPECT_EQ(corner->opened, 0);
      // The button texts are collected so that the wrong-answer helper can work from the choices
      // really on offer.
      std::vector<std::string> buttons;
      for (const auto& b : gate->buttons) buttons.push_back(b.text);
      // Worked out from the message before the press, while the dialog is still there to be read.
      const std::string press = answer == "right" ? test_support::parental_gate_answer(gate->message)
                                                  : test_support::parental_gate_wrong_answer(gate->message, buttons);
      EXPECT_TRUE(engine::device::press_dialog_button(press));
    }
    // One answer must leave no dialog behind, which shows that the second tap did not line up
    // another question. With the gate off none was opened at all.
    EXPECT_EQ(engine::device::current_dialog(), nullptr);
    EXPECT_EQ(corner->opened, c.gate_on ? c.opened : 2 * c.opened);  // switched off: each tap opens
    EXPECT_EQ(corner->refused, c.refused);
  }
}

}  // namespace
