#include "app_driver.hpp"
#include "parents_gate.hpp"

namespace {

// In a kiosk the quit popup's "yes" asks the parents first: a wrong answer leaves the program
// running with the popup up, the right one ends it.
TEST_F(E2E, AKioskQuitsOnlyAfterTheParentsQuestion) {
  App app(data(), {"--offline", "--kiosk"});
  app.to_home();
  app.ok({{"cmd", "key"}, {"key", "escape"}});
  app.run_until_active("BackCanvas", 10);
  app.tap("Yes_Btn");
  app.step(2);
  Json dialog = app.ok({{"cmd", "dialog"}})["dialog"];
  ASSERT_TRUE(dialog.is_object()) << "the parents' question";
  ASSERT_EQ(dialog["title"], "보호자 확인");
  for (const auto& press : test_support::parental_gate_presses(dialog["message"].get<std::string>(), false))
    app.ok({{"cmd", "dialog_press"}, {"button", press}});
  app.step(30);
  EXPECT_FALSE(app.ok({{"cmd", "device"}})["quit_requested"].get<bool>()) << "a wrong answer quits nothing";
  EXPECT_TRUE(app.active("BackCanvas"));
  app.tap("Yes_Btn");
  app.step(2);
  ASSERT_TRUE(answer_parents_question(app));
  app.step(2);
  EXPECT_TRUE(app.ok({{"cmd", "device"}})["quit_requested"].get<bool>());
}

}  // namespace
