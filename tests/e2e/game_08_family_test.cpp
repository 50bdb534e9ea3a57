/*
 * Touches the three members of each family and follows the page from one celebration to the next.
 * Two numberings meet here: a position from 0 to 2 names the place on the page and its touch area,
 * while a member from 0 to 5 selects the picture, the badge and the name clip, and m_iIndex maps
 * the first to the second. The family of a stage comes from m_OrderStack, so the test accepts the
 * kinds in whatever order they are dealt.
 */
#include <array>
#include <set>

#include "game_driver.hpp"

namespace {

// The members of each stage kind.
const std::array<std::set<int>, 3> kKinds{std::set<int>{2, 3, 4}, std::set<int>{3, 2, 0}, std::set<int>{1, 3, 5}};

std::string pos(int p) { return "Page_1/Pos_" + std::to_string(p); }
// Name clips start at 02, so member 0 has Nar_08_02 and member 5 has Nar_08_07.
std::string name_clip(int member) { return "Nar_08_0" + std::to_string(member + 2); }

// Readers for the state of one position or node. Apart from sequence, which takes a full path,
// they expect a position and not a member number.
class Family : public GameDriver {
 public:
  using GameDriver::GameDriver;
  int member_at(int p) { return page("m_iIndex")[static_cast<std::size_t>(p)].get<int>(); }
  bool touchable(int p) { return get(pos(p) + "/Touch", "Button", "interactable").get<bool>(); }
  std::string badge(int p) { return get("Page_1/Faces/Face_" + std::to_string(p), "Image", "sprite").get<std::string>(); }
  std::string sequence(const std::string& path) { return get(path, "ClipPlayer", "current_sequence").get<std::string>(); }
};

// Downloaded from the shelf and played by touching every member of the three families in
// another order each stage: the name, the celebration, bubble and star, the clapping hands,
// the greyed badge; nobody can be touched while a celebration plays; the guide points only at
// members not yet touched; the question comes again after ten quiet seconds; retry starts a
// new game. At a wide and a 4:3 screen.
TEST_F(GameE2E, FamilyGameFromTheShelfToTheEndPopupAndAgain) {
  // Positions in the order they are touched, one row per stage. Each row goes up by one and wraps
  // after 2, as in 2, 0, 1; the blocked tap further down relies on that to hit the member due
  // next.
  const std::array<std::array<int, 3>, 3> orders{{{2, 0, 1}, {0, 1, 2}, {1, 2, 0}}};
  on_every_screen(8, [&](App& app, const GameScreen& screen) {
    Family game(app, "vemo_b_kor_game_08_p02", "game_08", screen);
    game.open_title("08");
    EXPECT_EQ(game.started("Fx_FamilyLaugh"), 1u);
    game.to_game_page();
    app.step(10);
    EXPECT_EQ(game.started("Nar_08_01"), 1u) << "the question";
    for (int p = 0; p < 3; ++p) {
      EXPECT_TRUE(game.inside(pos(p) + "/Touch")) << p;
      EXPECT_TRUE(game.inside("Page_1/Faces/Face_" + std::to_string(p))) << p;
    }
    game.shoot("stage");
    app.step(10 * 60 - 20);
    EXPECT_EQ(game.started("Nar_08_01"), 1u);
    app.step(20);
    EXPECT_EQ(game.started("Nar_08_01"), 2u) << "ten seconds without a touch: the question again";

    std::set<int> kinds;
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      // The stage number and the permission to touch are separate flags, and a tap is only useful
      // once both are set.
      ASSERT_TRUE(game.until([&] { return game.page("m_iStage") == k && game.page("m_IsCheckInteractive").get<bool>(); }));
      const int kind = game.page("m_OrderStack")[static_cast<std::size_t>(k)].get<int>();
      kinds.insert(kind);
      std::set<int> shown;
      for (int p = 0; p < 3; ++p) {
        const int m = game.member_at(p);
        // A set ignores which position holds which member, yet a member shown twice would leave it
        // too small to match.
        shown.insert(m);
        EXPECT_TRUE(app.active(pos(p) + "/Member_" + std::to_string(m)));
        EXPECT_EQ(game.badge(p), "Game/vemo_b_kor_game_08/face_" + std::to_string(m) + ".png");
      }
      EXPECT_EQ(shown, kKinds[static_cast<std::size_t>(kind)]) << "the stage shows its kind's three members";

      std::set<int> touched;
      for (int n = 0; n < 3; ++n) {
        // Read before the tap, because the check after it needs the position where the hand was.
        const int guide = game.page("m_iGuideIndex").get<int>();
        EXPECT_EQ(touched.count(guide), 0u) << "the guide points at a member not yet touched";
        EXPECT_TRUE(app.active(pos(guide) + "/Guide_Hand"));
        const int p = orders[static_cast<std::size_t>(k)][static_cast<std::size_t>(n)];
        const int m = game.member_at(p);
        const auto collects = game.started("CollectSnd");
        app.tap(pos(p) + "/Touch");
        touched.insert(p);
        EXPECT_EQ(game.started("CollectSnd"), collects + 1);
        EXPECT_TRUE(game.playing(name_clip(m))) << "the member's name";
        EXPECT_TRUE(app.active(pos(p) + "/Celebrate"));
        EXPECT_TRUE(app.active(pos(p) + "/Bubble"));
        EXPECT_TRUE(app.active(pos(p) + "/Star"));
        EXPECT_EQ(game.sequence(pos(p) + "/Member_" + std::to_string(m)), "play_1");
        EXPECT_FALSE(app.active(pos(guide) + "/Guide_Hand"));
        EXPECT_EQ(game.badge(p), "Game/vemo_b_kor_game_08/face_off_" + std::to_string(m) + ".png") << "the badge greys";
        // There are hands to check for positions 1 and 2 only, numbered one lower: position 2 uses
        // Hands_1.
        if (p > 0) {
          EXPECT_EQ(game.sequence("Page_1/Hands_" + std::to_string(p - 1)), "play_1") << "the hands clap";
        }
        if (k == 0 && n == 0) {
          game.shoot("touched");
        }
        for (int q = 0; q < 3; ++q) {
          EXPECT_FALSE(game.touchable(q));
        }
        // In the first two rounds this is a member not yet touched, for example position 0 after
        // 2, so only the running celebration can be what blocks it.
        app.tap(pos((p + 1) % 3) + "/Touch");
        EXPECT_EQ(game.started("CollectSnd"), collects + 1) << "a touch during the celebration does nothing";
        // 45 frames are 0.75 s, just past the star's 0.7 s.
        app.step(45);
        EXPECT_FALSE(app.active(pos(p) + "/Star")) << "the star goes after 0.7 s";
        // After the third member the stage is finished, so there is no untouched one left to wait
        // for.
        if (n == 2) break;
        // Picks the lowest position not yet touched: with 2 touched it is 0, with 2 and 0 touched
        // it is 1. Its release marks the end of the celebration, and the loop below then checks
        // that touched members stay locked.
        ASSERT_TRUE(game.until([&] { return game.touchable(touched.count(0) ? (touched.count(1) ? 2 : 1) : 0); }, 300));
        for (int q = 0; q < 3; ++q) {
          EXPECT_EQ(game.touchable(q), touched.count(q) == 0) << q;
        }
        EXPECT_EQ(game.sequence(pos(p) + "/Member_" + std::to_string(m)), "idle_2");
        if (k == 0 && n == 1) {
          game.shoot("two_touched");
        }
      }
      if (k < 2) {
        ASSERT_TRUE(game.until([&] { return game.page("m_iStage") == k + 1; }, 600));
      }
    }
    EXPECT_EQ(kinds.size(), 3u) << "every kind comes once";
    ASSERT_TRUE(game.until([&] { return app.active("Page_1/EndPopup"); }, 600));
    game.expect_end_popup();
    EXPECT_EQ(game.started("Mission_Complete"), 1u);

    const auto questions = game.started("Nar_08_01");
    game.retry();
    EXPECT_EQ(game.page("m_iStage"), 0);
    EXPECT_EQ(game.started("Nar_08_01"), questions + 1) << "a new game asks again";
    for (int p = 0; p < 3; ++p) EXPECT_TRUE(game.touchable(p));
    // The 300 frames before the touch and the 580 after it add up to 880, well over the 600 of ten
    // seconds, so a count that ignored the touch would already have asked again.
    app.step(5 * 60);
    app.tap(pos(0) + "/Touch");
    app.step(10 * 60 - 20);
    EXPECT_EQ(game.started("Nar_08_01"), questions + 1) << "a touch restarts the count";
    app.step(20);
    EXPECT_EQ(game.started("Nar_08_01"), questions + 2);
    EXPECT_EQ(app.quit(), 0);
  });
}

}  // namespace
