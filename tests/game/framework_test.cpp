/*
 * Drives the page framework the games share through a two-page mini game, and checks which pages,
 * sounds and log lines are there after a given number of frames. The fixture's helpers build on
 * one another: a bare game, then one whose title has started, then one on its game page, where the
 * end popup can be opened. Time advances as a test steps it, so the order of calls and steps in a
 * test is its timeline, at sixty frames to the second. Two tests without the fixture check the
 * static text helpers and the sound table of each registered volume.
 */
#include <set>

#include "core/volume_list.hpp"
#include "engine/input/collider2d.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/event_system.hpp"
#include "game/set_threshold.hpp"
#include "game/touch_3d_controll.hpp"
#include "games/registered_games.hpp"
#include "mini_game.hpp"

namespace {

using test_support::GameWorld;
using test_support::MiniGame;

// Fixture for the tests that need a running world. Its helpers return the mini game by value, as a
// set of pointers to objects that live in the world.
class Framework : public GameWorld {
 protected:
  // No frame has run when this returns, so a test can look at what building alone has set up, or
  // choose for itself how many frames the start gets.
  MiniGame game() { return test_support::build_mini_game(); }
  // The title is shown and its narration-free start has run.
  MiniGame started_game() {
    // The music and title are up after three frames, as the first test shows; the fourth is a
    // spare one.
    auto g = game();
    step(4);
    return g;
  }
  // The game page is shown and its start has run.
  MiniGame on_game_page() {
    auto g = started_game();
    g.manager->SetCurrentPage(1);
    step(4);
    return g;
  }
  // The end as the game pages open it: the popup clip, the end sounds, the retry pulse.
  void open_end(const MiniGame& g) {
    // The popup's object has to be active before its clip is set, and the steps below run in the
    // same frame, so frame counts in the end tests begin here.
    g.end_popup->object()->set_active(true);
    g.end_popup->set_sequence("play_1", true);
    g.game->ShowEndingSound();
    g.game->StartScaleObject(g.end_buttons, true);
  }
  // Tests the condition before each frame and once more after the last, so a condition that
  // already holds costs no frame and one that comes true on the final frame still counts.
  bool wait_frames(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) step();
    return done();
  }
  // True when exactly the given page is active and the layer children agree. Those children
  // alternate between the two pages, so index 0, 2, 4 belong to page 0 and 1, 3, 5 to page 1. A
  // page number that matches no index, such as 5, demands that everything is hidden.
  bool shown(const MiniGame& g, int page) {
    for (std::size_t i = 0; i < g.pages.size(); ++i)
      if (g.pages[i]->active_self() != (static_cast<int>(i) == page)) return false;
    for (std::size_t k = 0; k < g.layer_children.size(); ++k)
      if (g.layer_children[k]->active_self() != (static_cast<int>(k % 2) == page)) return false;
    return true;
  }
};

// The two table entries are read before any frame has run, so they must come from building the
// game and not from its start. The key "Nar_01" standing for the clip "Nar_01_01" shows that keys
// and clip names differ.
TEST_F(Framework, ManagerStartsTheMusicAndShowsTheTitleWithItsLayers) {
  auto g = game();
  EXPECT_EQ(g.manager->maxPageNum, 2);
  EXPECT_EQ(g.manager->soundNameDic.at("bgm"), "BGM_01");
  EXPECT_EQ(g.manager->soundNameDic.at("Nar_01"), "Nar_01_01");
  step(3);
  EXPECT_TRUE(is_playing("BGM_01"));
  EXPECT_TRUE(shown(g, 0));
  EXPECT_EQ(g.sounds->soundNameDic, g.manager->soundNameDic) << "the manager's table went to the sound table";
}

// A title page whose scene left its next button unwired says so when it wakes, once, with the
// field and the page's object; the wired mini game says nothing.
TEST_F(Framework, AnUnsetRequiredReferenceIsLoggedOnceWithTheFieldAndTheObject) {
  auto g = game();
  step(2);
  EXPECT_EQ(logged_count(" unset on "), 0u);
  auto* page = engine::Object::spawn("Page_9", g.root);
  // The object sleeps while the component is added and one of its fields is wired. Otherwise it
  // would wake with both fields unset, and the count of one at the end would not hold.
  page->set_active(false);
  page->add_component<vemo_b_kor_game_page_origin01>()->m_NextButtonYoyo = g.title->m_NextButtonYoyo;
  page->set_active(true);
  step(2);
  // A second activation must not repeat the message.
  page->set_active(false);
  page->set_active(true);
  step(2);
  EXPECT_EQ(logged_count("nextPageBtn unset on " + page->full_path()), 1u);
  EXPECT_EQ(logged_count(" unset on "), 1u) << "the wired field is not named";
}

TEST_F(Framework, PageMovesStayInRangeAndAPageOutsideHidesEverything) {
  auto g = started_game();
  // The cases run in order on one game, each from the page the one before left. The third starts
  // on page 1, the last of two, and has to stay there; the fifth shows that MovePage, unlike the
  // next and previous moves, takes a number out of range as it is.
  struct Case {
    const char* what;
    std::function<void(vemo_b_kor_game_ObjectManager&)> act;
    int page;
  };
  const Case cases[] = {
      {"back on the first page", [](auto& m) { m.MovePrevPage(); }, 0},
      {"on", [](auto& m) { m.MoveNextPage(); }, 1},
      {"on past the last page", [](auto& m) { m.MoveNextPage(); }, 1},
      {"back", [](auto& m) { m.MovePrevPage(); }, 0},
      {"to page 5", [](auto& m) { m.MovePage(5); }, 5},
  };
  for (const auto& c : cases) {
    c.act(*g.manager);
    step();
    EXPECT_EQ(g.manager->currentPageNum, c.page) << c.what;
    EXPECT_TRUE(shown(g, c.page)) << c.what;
  }
}

// The mini game is built without its clip list, so the manager has to go on looking for one. The
// frame counts below pin down when it reacts once the list appears.
TEST_F(Framework, ClipListFoundLateStartsMusicAndTitleAtTheEndOfTheFollowingFrame) {
  auto g = test_support::build_mini_game(false);
  step(5);
  EXPECT_TRUE(playing().empty());
  EXPECT_FALSE(g.pages[0]->active_self() && is_playing("BGM_01"));
  auto* holder = engine::Object::spawn("AudioList", g.root);
  holder->set_tag("AudioList");
  // Kept inactive until the clips are in, so that the list is complete at the moment it can be
  // found.
  holder->set_active(false);
  auto* list = holder->add_component<AudioList>();
  for (const auto& [name, length] : test_support::mini_clip_lengths()) list->audioClip.push_back(silence(name, length));
  holder->set_active(true);
  step();  // taken at the end of this frame
  EXPECT_FALSE(is_playing("BGM_01"));
  step();  // music and title at the end of the next
  EXPECT_TRUE(is_playing("BGM_01"));
  EXPECT_TRUE(shown(g, 0));
}

// The page change waits for the touch sound, which leaves a gap in which a second press could
// start another change. One sound and one log line prove that it did not.
TEST_F(Framework, TwoQuickPressesOfTheNextButtonShowTheNextPageOnceAfterTheTouchSound) {
  auto g = started_game();
  g.title->TwinkleNextButton();
  command({{"cmd", "tap"}, {"path", "Page_0/Next_Btn"}});
  command({{"cmd", "tap"}, {"path", "Page_0/Next_Btn"}});
  EXPECT_EQ(started("BtnSnd"), 1u) << "the second press found the button non-interactable";
  EXPECT_TRUE(shown(g, 0)) << "not before the touch sound has played";
  // Long enough for the touch sound to end and the page change behind it to run.
  seconds(0.25);
  EXPECT_TRUE(shown(g, 1));
  EXPECT_EQ(logged_count("currentPageNum: 1"), 1u);
  EXPECT_FALSE(g.title->isInit) << "the hidden title page was reset";
  EXPECT_FALSE(g.pages[0]->find("Next_Glow")->active_self());
}

// The second call comes while the first action still waits for its sound, and replaces it. Running
// both would give {1, 2}, and ignoring the later call would give {1}.
TEST_F(Framework, TouchWithinTheTouchSoundRunsOnlyTheSecondAction) {
  auto g = started_game();
  std::vector<int> ran;
  g.manager->TouchSndFn([&] { ran.push_back(1); });
  seconds(0.1);
  g.manager->TouchSndFn([&] { ran.push_back(2); });
  seconds(0.5);
  EXPECT_EQ(ran, std::vector<int>{2});
}

TEST_F(Framework, ASecondCallSndFnDropsTheFirstFollowUp) {
  auto g = on_game_page();
  std::vector<std::string> ran;
  g.game->CallSndFn("Nar_01", [&] { ran.push_back("first"); });
  seconds(0.5);
  // The clip lasts 0.6 s and the delay adds 0.2 s, so the follow-up is due 0.8 s from here: the
  // list is still empty at 0.7 s and filled at 0.9 s. The last second of waiting would reveal a
  // first follow-up that was merely late.
  g.game->CallSndFn(
      "Nar_Success", [&] { ran.push_back("second"); }, 0.2f);
  seconds(0.7);
  EXPECT_TRUE(ran.empty()) << "the follow-up waits for the clip plus the delay";
  seconds(0.2);
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
  seconds(1.0);
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

// Counts the distinct orders seen in 600 draws and expects n! of them. With four stages there are
// 24, and even draws would miss one of them about twice in ten billion runs. No stages give one
// order, the empty one.
TEST_F(Framework, RandomSortYieldsEveryOrderUniformlyEnough) {
  auto g = started_game();
  struct Case {
    int stages;
    std::size_t orders;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 6}, Case{4, 24}}) {
    g.game->m_iMaxStage = c.stages;
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 600; ++i) {
      g.game->RandomSort();
      std::vector<int> sorted = g.game->m_OrderStack;
      // A sorted copy that reads 0, 1, 2 and so on proves that no stage is missing or doubled. The
      // stack itself stays unsorted, as its order is what the set collects.
      std::sort(sorted.begin(), sorted.end());
      for (int k = 0; k < c.stages; ++k) ASSERT_EQ(sorted[static_cast<std::size_t>(k)], k) << "a permutation";
      seen.insert(g.game->m_OrderStack);
    }
    EXPECT_EQ(seen.size(), c.orders) << c.stages << " stages";
    EXPECT_EQ(g.game->m_OrderStack.size(), static_cast<std::size_t>(c.stages));
  }
}

// The unknown scene comes first because the count of "loading " lines must still be zero when it
// is checked, and a successful load could add some.
TEST_F(Framework, GoToLoadSwitchesToAKnownSceneAndEndsOnAnUnknownOne) {
  auto g = started_game();
  g.manager->GoToLoad("Nowhere");
  step(5);
  EXPECT_EQ(logged_count("Load Scene: Nowhere"), 1u);
  EXPECT_EQ(logged_count("scene Nowhere cannot be loaded"), 1u);
  EXPECT_EQ(logged_count("loading "), 0u) << "a load that cannot start must not wait for progress";
  EXPECT_EQ(logged_count("Nowhere loaded!!"), 0u);

  // A scene with no objects is enough here, since the test looks just at its name and the log.
  rt().scenes().add("Elsewhere", [] { return std::vector<std::shared_ptr<engine::Object>>{}; });
  g.manager->GoToLoad("Elsewhere");
  for (int i = 0; i < 20 && rt().scenes().active().name() != "Elsewhere"; ++i) step();
  EXPECT_EQ(rt().scenes().active().name(), "Elsewhere");
  EXPECT_EQ(logged_count("Elsewhere loaded!!"), 1u);
}

TEST_F(Framework, EndPopupRunsOnItsTimeline) {
  auto g = on_game_page();
  test_support::VoiceLog voices(sounds());
  open_end(g);
  EXPECT_TRUE(is_playing("Nar_Yeah"));
  // The lines one after the other: "Nar_Good" when "Nar_Yeah" (0.5 s) has ended, "Nar_Retry"
  // at 2 s but not before "Nar_Good" (1.5 s) has ended.
  struct Mark {
    // The frame to look at, counted from the opening of the popup, and what must have happened by
    // then.
    int frame;
    bool jingle, buttons, group, good, retry;
  };
  // Frames already run. The marks hold absolute frames, so each round advances by the difference,
  // for example 2 frames from mark 5 to mark 7.
  int now = 0;
  // The marks sit on both sides of each event: the jingle falls between frames 5 and 7, the
  // buttons between 17 and 19, "Nar_Good" between 29 and 33, the fireworks group between 58 and
  // 62, and "Nar_Retry" between 119 and 126. Moving an event in the popup's clip means moving its
  // pair of marks.
  for (const Mark m : {Mark{5, false, false, false, false, false}, Mark{7, true, false, false, false, false},
                       Mark{17, true, false, false, false, false}, Mark{19, true, true, false, false, false},
                       Mark{29, true, true, false, false, false}, Mark{33, true, true, false, true, false},
                       Mark{58, true, true, false, true, false}, Mark{62, true, true, true, true, false},
                       Mark{119, true, true, true, true, false}, Mark{126, true, true, true, true, true}}) {
    listen(voices, m.frame - now);
    now = m.frame;
    // Comparing with one start, and not with at least one, also catches a sound that plays twice.
    EXPECT_EQ(started("Mission_Complete") == 1, m.jingle) << "frame " << m.frame;
    EXPECT_EQ(g.end_buttons->active_self(), m.buttons) << "frame " << m.frame;
    EXPECT_EQ(g.fireworks[0]->parent()->active_self(), m.group) << "frame " << m.frame;
    EXPECT_EQ(started("Nar_Good") == 1, m.good) << "frame " << m.frame;
    EXPECT_EQ(started("Nar_Retry") == 1, m.retry) << "frame " << m.frame;
    if (now == 62) {
      EXPECT_FALSE(g.end_popup->is_playing()) << "the popup rests on the last frame of play_1";
      EXPECT_EQ(g.end_popup->current_frame(), 11);
    }
  }
  for (auto* fw : g.fireworks) EXPECT_TRUE(fw->active_self()) << "every firework within 1.1 s";
  EXPECT_EQ(started("FireWork"), g.fireworks.size());
  EXPECT_EQ(voices.started, (std::vector<std::string>{"Nar_Yeah", "Nar_Good", "Nar_Retry"}));
  EXPECT_EQ(voices.most_at_once, 1u) << "one voice at a time";
}

// The page's reset alone (no game has to stop the pulse itself) drops what the end had pending.
TEST_F(Framework, ResetRightAfterTheEndDropsEveryPendingLineAndCall) {
  auto g = on_game_page();
  open_end(g);
  // A quarter second is 15 frames: the jingle has played, but the buttons, both later lines and
  // the fireworks are still to come, so the reset has something to drop.
  seconds(0.25);
  const auto fireworks = started("FireWork");
  g.game->ResetPage();
  // Outlasts the whole end, whose last line would start about 2 s after the opening.
  seconds(3);
  EXPECT_EQ(started("Nar_Retry"), 0u);
  EXPECT_EQ(started("Nar_Good"), 0u) << "the end lines to come are dropped too";
  EXPECT_EQ(started("FireWork"), fireworks);
  EXPECT_FALSE(g.end_popup->object()->active_self());
  EXPECT_FALSE(g.end_buttons->active_self());
  // The pulse started with the end changes the scale, so the buttons must be back at full size for
  // the next time they show.
  EXPECT_EQ(g.end_buttons->transform().scale, (engine::Vec3{1, 1, 1}));
}

// Back to the title right after the end: nothing of the end sounds over the title.
TEST_F(Framework, LeavingThePageAfterTheEndSilencesWhatItHadToCome) {
  auto g = on_game_page();
  open_end(g);
  // The group appears about 60 frames in, while "Nar_Good" runs from 0.5 s to 2 s. Leaving at this
  // point therefore cuts a line in the middle and a row of fireworks partway.
  ASSERT_TRUE(wait_frames([&] { return g.fireworks[0]->parent()->active_self(); }, 90)) << "the popup clip is over";
  ASSERT_TRUE(is_playing("Nar_Good"));
  const auto fireworks = started("FireWork");
  // Without fireworks left to start, the unchanged count at the end would prove nothing.
  ASSERT_LT(fireworks, g.fireworks.size()) << "some fireworks are still to come";
  g.manager->SetCurrentPage(0);
  step(1);
  EXPECT_FALSE(is_playing("Nar_Good")) << "the page's narration ends with it";
  seconds(3);
  EXPECT_EQ(started("FireWork"), fireworks);
  EXPECT_EQ(started("Nar_Retry"), 0u);
}

// A narration into the slot stops the one there: a hint tapped twice, a stage line over a hint.
TEST_F(Framework, NarrationIsOneVoice) {
  auto g = on_game_page();
  test_support::VoiceLog voices(sounds());
  g.game->CallNarration("Nar_01");
  // Twelve frames are 0.2 s, so the next call comes soon after the line has begun.
  listen(voices, 12);
  g.game->CallNarration("Nar_01");
  listen(voices, 12);
  g.game->Narrate("Nar_Success");
  listen(voices, 60);
  // The log holds clip names, not keys, and the repeated entry shows that the second hint started
  // its line anew instead of being ignored.
  EXPECT_EQ(voices.started, (std::vector<std::string>{"Nar_01_01", "Nar_01_01", "Nar_Success"}));
  EXPECT_EQ(voices.most_at_once, 1u);
}

// The stage's end follows its line even when a hint replaced the line and a sound call came
// between: nothing can drop it, and it runs once.
TEST_F(Framework, AStageEndsAfterItsLineWhateverIsSaidMeanwhile) {
  auto g = on_game_page();
  // Set by hand so that the check below sees EndStageAfter clear it.
  g.game->m_IsCheckInteractive = true;
  int ended = 0;
  // The end is due 0.8 s from here. The hint and the sound at 0.2 s must not move it: it has not
  // run at 0.7 s and has run at 0.9 s.
  g.game->EndStageAfter({"Nar_Success"}, [&] { ++ended; }, 0.2f);
  EXPECT_TRUE(g.game->StageEnding());
  EXPECT_FALSE(g.game->m_IsCheckInteractive) << "no idle hint while the stage ends";
  seconds(0.2);
  g.game->CallNarration("Nar_01", [] {});
  g.game->CallSndFn("collect");
  seconds(0.5);
  EXPECT_EQ(ended, 0) << "0.6 s line plus 0.2 s";
  seconds(0.2);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(g.game->StageEnding());
  seconds(1);
  EXPECT_EQ(ended, 1);
}

// What a page says on its first activation is its own: its start routine, a frame or two
// later, leaves it playing.
TEST_F(Framework, APageKeepsTheNarrationItStartsOnItsFirstActivation) {
  auto g = started_game();
  // The narration is called before any frame runs, so the page's start routine comes after it and
  // could silence it.
  g.manager->SetCurrentPage(1);
  g.game->CallNarration("Nar_01");
  step(10);
  EXPECT_TRUE(is_playing("Nar_01_01"));
}

TEST_F(Framework, BlinkRestartsOnceAndCancelLeavesTheImageOpaque) {
  auto* o = test_support::ui_child(nullptr, "Mark");
  auto* img = o->add_component<engine::ui::Image>();
  auto* yoyo = o->add_component<EffectYoYo>();
  step();
  yoyo->ResetEffect(false);
  // The id of the running blink. Keeping the first one lets the test ask later whether that tween
  // is gone.
  const int first = yoyo->boxID;
  yoyo->ResetEffect(false);
  EXPECT_NE(yoyo->boxID, first);
  EXPECT_FALSE(engine::tween::is_tweening(first)) << "the first blink was cancelled";
  // A restart that left the old tween alive would give two, and both would write the same alpha.
  EXPECT_EQ(engine::tween::running_count(), 1u);
  seconds(0.15);
  EXPECT_LT(img->color.a, 0.9f) << "it fades by alpha";
  // Cancelling comes in mid-fade, so the colour has to be put back, or the image would still be
  // half transparent when shown again.
  yoyo->CancleTween(false);
  EXPECT_EQ(img->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_FALSE(o->active_self());
  yoyo->ResetEffect(true);
  EXPECT_TRUE(o->active_self());
}

TEST_F(Framework, DelayedBlinksStartAtIndependentMomentsWithinThreeTenths) {
  std::vector<engine::ui::Image*> images;
  for (int i = 0; i < 3; ++i) {
    auto* o = test_support::ui_child(nullptr, "Mark" + std::to_string(i));
    images.push_back(o->add_component<engine::ui::Image>());
    o->add_component<EffectYoYo>()->ResetEffect(true);
  }
  // The frame at which each image first fades, or -1 until it does. An image that never starts
  // keeps -1 and fails the check above zero.
  std::vector<int> first_fade(3, -1);
  for (int f = 1; f <= 30; ++f) {
    step();
    for (std::size_t i = 0; i < 3; ++i)
      if (first_fade[i] < 0 && images[i]->color.a < 1.0f) first_fade[i] = f;
  }
  for (int f : first_fade) EXPECT_GT(f, 0) << "each fades within 0.3 s";
  // Two of the three may start together by chance; it is the same frame for all three that would
  // point to a shared delay.
  EXPECT_FALSE(first_fade[0] == first_fade[1] && first_fade[1] == first_fade[2]);
}

TEST(GameHelpers, TextHelpersAndColours) {
  struct Int {
    const char* text;
    int value;
  };
  for (const Int c : {Int{"12", 12}, Int{"", 0}, Int{"05", 5}, Int{"120", 120}})
    EXPECT_EQ(vemo_b_kor_game_ObjectManager::IntParseFast(c.text), c.value) << c.text;
  struct Name {
    const char* text;
    const char* name;
  };
  // The name ends at the first space, so text that begins with a space gives an empty name.
  for (const Name c : {Name{"Star (ClipPlayer)", "Star"}, Name{"Star", "Star"}, Name{" Star", ""}})
    EXPECT_EQ(vemo_b_kor_game_ObjectManager::GetObjNameFromString(c.text), c.name) << c.text;
  struct Colour {
    const char* text;
    engine::Color colour;
  };
  // Six digits give full opacity. An eighth-digit form carries its own alpha, where hex 80 is 128
  // out of 255, and lower-case digits count as well.
  for (const Colour c :
       {Colour{"#FF0000", {1, 0, 0, 1}}, Colour{"#00FF0080", {0, 1, 0, 128.0f / 255}}, Colour{"#0000ff", {0, 0, 1, 1}}})
    EXPECT_EQ(vemo_b_kor_game_ObjectManager::ConvertHTMLColor(c.text), c.colour) << c.text;
}

TEST(GameHelpers, EveryVolumeTableHoldsTheCommonKeysAndItsOwn) {
  // Stops the test on a mismatch, because the loop indexes the list by volume number less one.
  ASSERT_EQ(RegisteredGames().size(), static_cast<std::size_t>(volume_list::kCount));
  for (int v = 1; v <= volume_list::kCount; ++v) {
    ASSERT_NE(FindGame(v), nullptr) << v;
    EXPECT_EQ(RegisteredGames()[static_cast<std::size_t>(v - 1)]->volume, v) << "games/game_list.inc line " << v;
    char vv[8];
    // Two digits with a leading zero, so volume 1 gives "01" and its music is "BGM_01".
    std::snprintf(vv, sizeof vv, "%02d", v);
    const auto table = GameSoundTable(*FindGame(v));
    EXPECT_EQ(table.at("touch"), "BtnSnd");
    EXPECT_EQ(table.at("fx_FireWork"), "FireWork");
    EXPECT_EQ(table.at("bgm"), std::string("BGM_") + vv);
    EXPECT_EQ(table.at("Nar_Title_01"), std::string("Nar_Title_") + vv + "_01");
    EXPECT_EQ(table.at("Nar_01"), std::string("Nar_") + vv + "_01");
  }
  // One key that tells a volume apart, the clip it stands for, and the size of the whole table.
  // The size catches entries added or lost elsewhere, so it changes along with a game's sounds.
  struct Own {
    int volume;
    const char* key;
    const char* clip;
    std::size_t size;
  };
  for (const Own c :
       {Own{1, "Nar_Title_02", "Nar_Title_01_02", 15}, Own{2, "Nar_05", "Nar_02_05", 22},
        Own{3, "Fx_Brush", "Fx_Brush", 18}, Own{4, "Nar_03", "Nar_04_03", 18}, Own{5, "Nar_06", "Nar_05_06", 20},
        Own{6, "Fx_06_1", "Fx_06_06_1", 28}, Own{7, "Nar_04_3", "Nar_07_04_3", 20}, Own{8, "Nar_07", "Nar_08_07", 20},
        Own{9, "Fx_Pop", "Fx_Pop", 18}, Own{10, "Fx_AnimalRoar5", "Fx_AnimalRoar5", 25},
        Own{11, "Fx_ObjectAppear", "Fx_ObjectAppear", 14}, Own{12, "Fx_DragOut", "Fx_DragOut", 17}}) {
    const auto table = GameSoundTable(*FindGame(c.volume));
    EXPECT_EQ(table.at(c.key), c.clip) << c.volume;
    EXPECT_EQ(table.size(), c.size) << c.volume;
  }
  EXPECT_EQ(FindGame(volume_list::kCount + 1), nullptr);
}

TEST_F(Framework, ThresholdInCentimetresAndClicksOnlyWhileTheClockRuns) {
  // Half a centimetre at 320 dots per inch is 0.5 / 2.54 * 320 = 62.99 pixels, and the expected 62
  // shows that the fraction is cut off, not rounded.
  EXPECT_EQ(SetThreshold::ThresholdPixels(0.5f, 320), 62);
  EXPECT_EQ(SetThreshold::ThresholdPixels(0.5f, 160), 31);
  auto* o = engine::Object::spawn("Target");
  o->add_component<engine::input::BoxCollider2D>();
  auto* touch = o->add_component<Touch3D_Controll>();
  int clicks = 0;
  touch->add_eventClick([&](Touch3D_Controll&) { ++clicks; });
  touch->on_mouse_down();
  // With the clock stopped the press must not count, so of the two presses one click remains. The
  // scale is restored before the checks.
  rt().time().scale = 0;
  touch->on_mouse_down();
  rt().time().scale = 1;
  EXPECT_EQ(clicks, 1);
  touch->ToggleInteraction();
  EXPECT_FALSE(touch->collider->enabled());
}

}  // namespace
