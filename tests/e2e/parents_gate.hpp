#pragma once
// Answers the parents' question the way an adult would.
#include "app_driver.hpp"
#include "tests/support/parental_gate_answer.hpp"

// Waits for the question and enters the right answer on its pad; false when no question came.
inline bool answer_parents_question(App& app) {
  for (int i = 0; i < 120; ++i) {
    const Json dialog = app.ok({{"cmd", "dialog"}})["dialog"];
    if (dialog.is_object() && dialog.value("title", "") == "보호자 확인") {
      const auto presses = test_support::parental_gate_presses(dialog["message"].get<std::string>());
      if (presses.empty()) return false;
      for (const auto& press : presses) app.ok({{"cmd", "dialog_press"}, {"button", press}});
      return true;
    }
    app.step(1);
  }
  return false;
}

// From the start to the parents' corner, its question answered; false when it did not open.
inline bool to_parents_corner(App& app) {
  app.to_home();
  app.tap("Parents_Btn");
  if (!answer_parents_question(app)) return false;
  app.run_until_scene("vemo_b_kor_Parents");
  app.step(5);
  return true;
}
