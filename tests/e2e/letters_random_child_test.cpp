/*
 * Lets seeded random touches loose on the letters corner, then checks that building and tracing
 * still work. Each screen and seed gets a fresh data folder and its own program run. In every turn
 * the loop checks for a dialog, waits out loading and either reopens the corner or looks and
 * touches once. Escape then leads back to the menu for the fixed checks, and the log is read last.
 */
#include <iostream>

#include "random_touches.hpp"

namespace {

constexpr unsigned kSeeds[] = {1, 2, 3};
constexpr int kTouches = 250;

// Polls every 10 frames, for at most 1200, until loading is over. If it does not end, the loading
// scene's name comes back and the touch loop's check for the home fails with it.
std::string settled_scene(App& app) {
  for (int frames = 0; frames < 1200; frames += 10) {
    const std::string scene = app.ok({{"cmd", "scene"}})["name"].get<std::string>();
    if (scene != "vemo_b_kor_Loading") return scene;
    app.step(10);
  }
  return "vemo_b_kor_Loading";
}

// Back in the corner's menu from wherever the child left it: Escape at most twice.
bool back_to_menu(App& app) {
  for (int i = 0; i < 3; ++i) {
    // Looking before each key press matters: Escape on the open menu would leave for the home.
    if (app.active("Hear_Btn") && app.active("Trace_Btn")) return true;
    app.ok({{"cmd", "key"}, {"key", "escape"}});
  }
  return app.active("Hear_Btn");
}

// A child taps and drags everything of the letters corner (leaving it now and then by its back
// button, and coming back from the home); the corner never shows a dialog or an error line,
// never stops answering, and each play still works as it should afterwards.
TEST_F(E2E, ARandomChildNeverGetsStuckInTheLettersCorner) {
  LocalService service(dir);
  for (const GameScreen& screen : kGameScreens) {
    for (const unsigned seed : kSeeds) {
      SCOPED_TRACE(screen.name() + " seed " + std::to_string(seed));
      std::filesystem::remove_all(data());
      App app(data(), {"--service-url", service.url(), "--seed", std::to_string(seed), "--screen", screen.name()});
      app.to_home();
      // The empty last list replaces the default one, so Back_Btn is a target like the others and
      // the child can leave the corner.
      RandomTouches hands(app, screen, seed, {"Button", "LetterPart", "TraceBoard"}, {});
      int changes = 0, returns = 0;
      std::string last;
      for (int t = 0; t < kTouches; ++t) {
        ASSERT_EQ(app.ok({{"cmd", "dialog"}})["dialog"], Json()) << "after: " << testing::PrintToString(hands.history());
        const std::string scene = settled_scene(app);
        if (scene != "vemo_b_kor_Letters") {
          ASSERT_EQ(scene, "vemo_b_kor_Home") << testing::PrintToString(hands.history());
          app.tap("Letters_Btn");
          app.run_until_scene("vemo_b_kor_Letters");
          // Coming back uses up a turn without a touch.
          ++returns;
          continue;
        }
        const RandomTouches::Sight sight = hands.look();
        // The fingerprint holds only target paths and positions, so the syllable's text is added
        // to notice a block that changes while nothing moves.
        const std::string now = sight.fingerprint + app.ok({{"cmd", "get"}, {"path", "Syllable"}, {"component", "Text"},
                                                            {"field", "text"}, {"all", true}}).dump();
        if (now != last) ++changes;
        last = now;
        hands.touch(sight.targets);
      }
      std::cout << "random child in the letters corner, " << screen.name() << ", seed " << seed << ": " << kTouches
                << " touches, " << changes << " changes seen, " << returns << " times back from the home" << std::endl;
      // With 250 touches this asks for at least 26 changes; the first look counts as one, since
      // last starts empty.
      EXPECT_GT(changes, kTouches / 10) << "the corner answers the child";
      if (settled_scene(app) != "vemo_b_kor_Letters") {
        app.tap("Letters_Btn");
        app.run_until_scene("vemo_b_kor_Letters");
      }
      ASSERT_TRUE(back_to_menu(app));
      app.tap("Build_Btn");
      // The child may have left jamo in the slots, and 하 has to come from the next two taps alone.
      app.tap("Clear_Btn");
      app.tap("Jamo_ㅎ");
      app.tap("Jamo_ㅏ");
      EXPECT_EQ(app.ok({{"cmd", "get"}, {"path", "Syllable"}, {"component", "Text"}, {"field", "text"}})["value"], "하");
      ASSERT_TRUE(back_to_menu(app));
      app.tap("Trace_Btn");
      if (app.active("Pick_Btn")) app.tap("Pick_Btn");
      if (!app.active("Picker/*/*/Letter_ㄴ")) app.tap("Prev_Btn");
      app.tap("Letter_ㄴ");
      // The order matters: a second stroke drawn before the first is refused.
      for (const char* stroke : {"Stroke_1", "Stroke_2"})
        app.ok({{"cmd", "drag"}, {"from", std::string(stroke) + "/Start"}, {"to", std::string(stroke) + "/End"}, {"frames", 20}});
      EXPECT_TRUE(app.active("Trace_Done"));
      EXPECT_EQ(app.quit(), 0);
      EXPECT_EQ(error_lines(app.log_path()), std::vector<std::string>{}) << app.log_path();
    }
  }
}

}  // namespace
