/*
 * Plays the dress-up volume from the shelf to its result page and into a second game. The driver
 * class adds the current mission number and a wait for a given mission to the shared game driver;
 * the test taps as a player would and reads component fields, active objects and sound counts to
 * see the effect. Sound counts run on through the whole session, so later checks expect totals or
 * compare with a count taken earlier.
 */
#include "game_driver.hpp"

namespace {

constexpr const char* kManager = "vemo_b_kor_game_02_manager";
constexpr const char* kMissions = "vemo_b_kor_game_02_p03";

using DressUp = E2E;

class DressUpGame : public GameDriver {
 public:
  explicit DressUpGame(App& app) : GameDriver(app, "vemo_b_kor_game_02_p02", "game_02") {}

  int mission() { return get("Page_2", kMissions, "m_iStage").get<int>(); }
  // Steps until the mission's pieces can be chosen again.
  void until_mission(int k) {
    // Waits for both the piece on show and the stage number. A failed ASSERT here ends only this
    // helper, and the test goes on.
    app_.run_until_active("Item_" + std::to_string(k) + "/Piece_0", 600);
    ASSERT_TRUE(until([&] { return mission() == k; }, 300));
  }
};

// The volume from the service, opened from the shelf: the girl dressed in pieces 1, 0, 1, 1
// with real taps, the reminder after 30 s, the step back, the result and a retry.
TEST_F(DressUp, DressesTheGirlFromTheShelfToTheResultAndBack) {
  LocalService service(dir);
  App app(data(), {"--service-url", service.url(), "--seed", "5"});
  DressUpGame game(app);
  game.open_title("02", 3600);
  EXPECT_EQ(game.started("Fx_ClothesEffect"), 1u);
  game.to_game_page();
  EXPECT_EQ(game.started("Nar_02_01"), 1u);

  // The boy first, and back from his first mission to the choice.
  app.tap("Page_1/Person_0");
  app.run_until_active("Page_2", 60);
  EXPECT_TRUE(app.active("Figure/Body_0"));
  EXPECT_FALSE(app.active("Figure/Body_1"));
  app.tap("Page_2/Back_Mission");
  app.run_until_active("Page_1", 120);
  EXPECT_EQ(game.started("Nar_02_01"), 2u) << "the choice asks again";

  app.tap("Page_1/Person_1");
  app.run_until_active("Page_2", 60);
  // The person's number carries through: Person_1 gives iMode 1, Body_1, Head_1 and later
  // ResultPerson_1.
  EXPECT_EQ(game.get("GameManager", kManager, "iMode").get<int>(), 1);
  EXPECT_TRUE(app.active("Figure/Body_1"));
  EXPECT_TRUE(app.active("Figure/Head_1"));
  game.until_mission(0);
  // Taken as a starting count, not expected to be 1, because the visit with the boy may have said
  // this line too.
  const std::size_t asked = game.started("Nar_02_02");
  EXPECT_GE(asked, 1u);
  // 29 s at 60 frames a second stay silent; the next 2 s cross the 30 s mark.
  app.step(60 * 29);
  EXPECT_EQ(game.started("Nar_02_02"), asked);
  app.step(60 * 2);
  EXPECT_EQ(game.started("Nar_02_02"), asked + 1) << "30 s without a touch repeat the mission";

  const int pieces[4] = {1, 0, 1, 1};
  const char* task[4] = {"Nar_02_02", "Nar_02_03", "Nar_02_04", "Nar_02_05"};
  // For the first three missions the numbers fit person * 2 + piece: top 1 * 2 + 1 = 3, trousers 1
  // * 2 + 0 = 2, shoes 3. The hat goes by the piece alone, 1.
  const char* worn[4] = {"Figure/Top_3", "Figure/Pants_2", "Figure/Shoes_3", "Figure/Hat_1"};
  std::size_t sparkles = 0;
  for (int k = 0; k < 4; ++k) {
    game.until_mission(k);
    EXPECT_GE(game.started(task[k]), 1u) << task[k];
    const std::string item = "Item_" + std::to_string(k) + "/Piece_";
    app.tap(item + std::to_string(pieces[k]));
    app.step(2);
    EXPECT_TRUE(app.active(worn[k])) << worn[k];
    // A second piece in the same mission is ignored: the buttons are off.
    app.tap(item + std::to_string(1 - pieces[k]));
    app.step(2);
    EXPECT_TRUE(app.active(worn[k])) << "the first choice stays";
    // EXPECT_EQ evaluates its arguments once, so the increment inside it counts one choice per
    // round.
    EXPECT_EQ(game.started("Fx_Sharara"), ++sparkles) << "one sparkle per choice";
    if (k == 1) {
      // Back right after a choice: the trousers' mission is left for the top's, and stays there.
      app.tap("Page_2/Back_Mission");
      // Waits long enough to show that the choice just made does not still move the game on to the
      // next mission.
      app.step(150);
      EXPECT_EQ(game.mission(), 0);
      app.tap("Item_0/Piece_1");
      game.until_mission(1);
      app.tap(item + std::to_string(pieces[k]));
      // The top and the trousers were each chosen once more, so the count goes from 2 to 4 and the
      // shoes must make it 5.
      sparkles += 2;
    }
  }
  app.run_until_active("Page_3", 300);
  EXPECT_EQ(game.get("GameManager", kManager, "SelectIndex"), Json::array({3, 2, 3, 1}));
  for (const char* piece : {"ResultPerson_1/Top_3", "ResultPerson_1/Pants_2", "ResultPerson_1/Shoes_3", "Page_3/Hat_1"})
    EXPECT_TRUE(app.active(piece)) << piece;
  EXPECT_FALSE(app.active("ResultPerson_0"));
  EXPECT_TRUE(game.playing("Nar_Yeah"));
  EXPECT_EQ(game.started("Nar_Good"), 0u) << "the praise follows the cheer";
  test_support::VoiceLog voices(game.sounds());
  // The condition is never true, so this listens to its limit. Nar_Yeah had begun before the log
  // was made and is therefore not in the list compared below.
  game.listen(voices, [] { return false; }, 12);
  EXPECT_EQ(game.started("Mission_Complete"), 1u);
  EXPECT_FALSE(app.active("EndPopupBtns")) << "the buttons wait for the praise to end";
  EXPECT_EQ(game.started("Nar_Retry"), 0u);
  EXPECT_TRUE(game.listen(voices, [&] { return app.active("EndPopupBtns/Retry_Btn"); }, 900));
  EXPECT_EQ(voices.started, (std::vector<std::string>{"Nar_Good", "Nar_Retry"})) << "with the retry narration";
  EXPECT_EQ(voices.most_at_once, 1u) << "one line after the other";
  EXPECT_TRUE(app.active("Fireworks/FireWork_*"));

  app.tap("EndPopupBtns/Retry_Btn");
  app.run_until_active("Page_1", 120);
  EXPECT_FALSE(app.active("Page_3"));
  EXPECT_EQ(game.started("Nar_02_01"), 3u);
  EXPECT_EQ(game.get("GameManager", kManager, "SelectIndex"), Json::array({3, 2, 3, 1})) << "kept until overwritten";
  app.tap("Page_1/Person_0");
  game.until_mission(0);
  EXPECT_FALSE(app.active("Figure/Top_3")) << "a new figure starts undressed";
  app.tap("Back_Btn");
  app.run_until_scene("vemo_b_kor_Main");
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
