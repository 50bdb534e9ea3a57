#include <fstream>

#include "app_driver.hpp"
#include "parents_gate.hpp"

namespace {

std::string text_of(App& app, const std::string& path) {
  return app.ok({{"cmd", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}})["value"].get<std::string>();
}

void drag(App& app, const std::string& from, const std::string& to) {
  app.ok({{"cmd", "drag"}, {"from", from}, {"to", to}, {"frames", 20}});
}

void to_letters(App& app) {
  app.to_home();
  app.tap("Letters_Btn");
  app.run_until_scene("vemo_b_kor_Letters");
  app.step(10);
}

// Traces every stroke of the chosen letter from its start to its end, in order.
void trace_in_order(App& app, int strokes) {
  for (int n = 1; n <= strokes; ++n) {
    const std::string stroke = "Stroke_" + std::to_string(n);
    drag(app, stroke + "/Start", stroke + "/End");
  }
}

TEST_F(E2E, TheLettersCornerIsHeardBuiltAndTracedAndTheParentsCornerShowsIt) {
  LocalService service(dir);
  {
    App app(data(), {"--service-url", service.url()});
    to_letters(app);
    EXPECT_TRUE(app.active("Hear_Btn"));

    app.tap("Hear_Btn");
    app.tap("Letter_ㄱ");
    app.step(2);
    EXPECT_TRUE(app.playing("na_letter_g"));
    EXPECT_TRUE(app.active("Word_ㄱ"));
    app.tap("Next_Btn");
    app.tap("Letter_ㅏ");
    app.step(2);
    EXPECT_TRUE(app.playing("na_letter_a"));

    app.tap("Back_Btn");
    EXPECT_TRUE(app.active("Build_Btn"));
    app.tap("Build_Btn");
    drag(app, "Jamo_ㄱ", "Slot_0");
    drag(app, "Jamo_ㅏ", "Slot_1");
    EXPECT_EQ(text_of(app, "Syllable"), "가");
    app.step(2);
    EXPECT_TRUE(app.playing("AC00"));
    drag(app, "Jamo_ㄴ", "Slot_2");
    EXPECT_EQ(text_of(app, "Syllable"), "간");
    // A vowel is not taken as the initial; a vowel under the initial moves the block's places.
    drag(app, "Jamo_ㅗ", "Slot_0");
    EXPECT_EQ(text_of(app, "Syllable"), "간");
    drag(app, "Jamo_ㅗ", "Slot_1");
    EXPECT_EQ(text_of(app, "Syllable"), "곤");
    const Json slot0 = app.ok({{"cmd", "find"}, {"path", "Slot_0"}})["objects"][0]["rect"];
    const Json slot1 = app.ok({{"cmd", "find"}, {"path", "Slot_1"}})["objects"][0]["rect"];
    EXPECT_LT(slot0[1].get<double>() + slot0[3].get<double>(), slot1[1].get<double>() + 1) << "ㅗ stands under ㄱ";

    app.tap("Back_Btn");
    app.tap("Trace_Btn");
    app.tap("Letter_ㄱ");
    EXPECT_TRUE(app.active("Stroke_2"));
    EXPECT_FALSE(app.active("Stroke_3"));
    drag(app, "Stroke_2/Start", "Stroke_2/End");  // out of order: refused
    EXPECT_FALSE(app.active("Stroke_2/Ink"));
    EXPECT_FALSE(app.active("Trace_Done"));
    trace_in_order(app, 2);
    EXPECT_TRUE(app.active("Trace_Done"));
    EXPECT_TRUE(app.active("Stroke_1/Ink"));

    // Escape: back to the menu, then home.
    app.ok({{"cmd", "key"}, {"key", "escape"}});
    EXPECT_TRUE(app.active("Trace_Btn"));
    app.ok({{"cmd", "key"}, {"key", "escape"}});
    app.run_until_scene("vemo_b_kor_Home");
    EXPECT_EQ(app.ok({{"cmd", "dialog"}})["dialog"], Json());
    EXPECT_EQ(app.quit(), 0);
  }
  // After a restart the parents' corner shows each letter's marks.
  App app(data(), {"--service-url", service.url()});
  ASSERT_TRUE(to_parents_corner(app));
  app.tap("Letters_Tab");
  EXPECT_TRUE(app.active("Cell_ㄱ/Heard"));
  EXPECT_TRUE(app.active("Cell_ㄱ/Built"));
  EXPECT_TRUE(app.active("Cell_ㄱ/Traced"));
  EXPECT_TRUE(app.active("Cell_ㅏ/Heard"));
  EXPECT_TRUE(app.active("Cell_ㅏ/Built"));
  EXPECT_FALSE(app.active("Cell_ㅏ/Traced"));
  EXPECT_FALSE(app.active("Cell_ㅎ/Heard"));
  EXPECT_TRUE(app.active("Cell_ㅗ/Built"));
  EXPECT_FALSE(app.active("Row_01"));
  app.tap("Records_Tab");
  EXPECT_TRUE(app.active("Row_01"));
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace

namespace {

// Sets a stored value as the app keeps it: JSON text under its key of the preference file.
void store_value(const std::filesystem::path& data_dir, const std::string& key, const Json& value) {
  const auto file = data_dir / "preferences.json";
  Json prefs = Json::parse(std::ifstream(file));
  prefs[key] = value.dump();
  std::ofstream(file) << prefs.dump(1);
}

TEST_F(E2E, TheLettersButtonWearsAStarOnceEveryLetterIsTraced) {
  LocalService service(dir);
  {
    App app(data(), {"--service-url", service.url()});
    app.to_home();
    EXPECT_TRUE(app.active("Letters_Btn"));
    EXPECT_FALSE(app.active("Letters_Btn/Letters_Star"));
    EXPECT_EQ(app.quit(), 0);
  }
  // A list from an older build with fewer letters keeps what it has and counts the rest as not done.
  store_value(data(), "letterTraced", Json(std::vector<int>(12, 1)));
  {
    App app(data(), {"--service-url", service.url()});
    app.to_home();
    EXPECT_FALSE(app.active("Letters_Btn/Letters_Star"));
    EXPECT_EQ(app.quit(), 0);
  }
  store_value(data(), "letterTraced", Json(std::vector<int>(24, 1)));
  App app(data(), {"--service-url", service.url()});
  app.to_home();
  EXPECT_TRUE(app.active("Letters_Btn/Letters_Star"));
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
