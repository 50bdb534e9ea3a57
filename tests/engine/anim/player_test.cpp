/*
 * Pins down the clip player's timing, its finished notifications and what handlers may do inside
 * them. A test puts a player with a small clip on an object, steps the runtime in 1/64 s steps and
 * compares the frame, the playing state and the recorded notices. The clip has no pictures, as
 * only frame numbers matter here. Several tests have handlers that stop, switch, swap or
 * unregister from within a notification, so the order in which listeners are added is part of
 * those tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/anim/module.hpp"
#include "engine/core/config.hpp"
#include "engine/core/runtime.hpp"
#include "engine/modules/module_scope.hpp"

using engine::Object;
using engine::anim::Clip;
using engine::anim::ClipPlayer;

namespace {

constexpr float kStep = 1.0f / 64;  // four steps per frame at 16 frames per second

// Ten empty frames in three sequences with inclusive bounds: four frames, five frames and a single
// one. At four steps a frame, one pass takes 16, 20 and 4 steps.
std::shared_ptr<Clip> make_clip() {
  auto clip = std::make_shared<Clip>();
  clip->path = "anim/test.clip.json";
  clip->frame_rate = 16;
  clip->frames.resize(10);
  clip->sequences = {{"idle_1", 0, 3}, {"play_1", 4, 8}, {"idle_2", 9, 9}};
  return clip;
}

// What the player reports about itself at the moment of a notification, which may differ from its
// state once the step is over.
struct Notice {
  bool playing;
  std::string sequence;
  int frame;
  bool operator==(const Notice&) const = default;
};

// Lets the test framework print readable notices when two lists differ.
std::ostream& operator<<(std::ostream& os, const Notice& n) {
  return os << "{" << (n.playing ? "playing" : "stopped") << ", " << n.sequence << ", " << n.frame << "}";
}

class PlayerTest : public ::testing::Test {
 public:
  // The settings go in before attaching, because on an active object the player reads them as soon
  // as it is attached. By default it does not play until a test tells it to.
  ClipPlayer* add_player(Object* o, bool play_on_start = false, std::string start = {}) {
    auto p = std::make_shared<ClipPlayer>();
    p->play_on_start = play_on_start;
    p->set_start_sequence(std::move(start));
    p->set_clip(make_clip());
    o->attach_component(p);
    return p.get();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.step(kStep);
  }
  // Records every finished notification of `p`.
  void record(ClipPlayer* p) {
    // Listeners run in the order they were added. Recording before or after another handler
    // decides whether the notice shows the state before or after that handler acted.
    p->add_finished_listener([this](ClipPlayer& c) {
      notices.push_back({c.is_playing(), c.current_sequence(), c.current_frame()});
    });
  }

  // Declared first so that it exists when the popup is spawned and when the module scope is built
  // on it.
  engine::Runtime rt;
  Object* popup = Object::spawn("EndPopup");
  engine::ModuleScope modules_{rt, engine::config(), {engine::Module::anim}};
  std::vector<Notice> notices;
};

TEST_F(PlayerTest, SequencePlaysItsFramesAtTheClipsRate) {
  ClipPlayer* p = add_player(popup);
  ASSERT_TRUE(p->set_sequence("play_1"));
  std::vector<int> seen;
  for (int i = 0; i < 24; ++i) {
    frames(1);
    seen.push_back(p->current_frame());
  }
  // Frame 4 appears three times at the start because readings are taken after each step, and the
  // fourth step already completes 1/16 s. The 20th step wraps from 8 back to 4.
  const std::vector<int> expected{4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8, 4, 4, 4, 4, 5};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(p->is_playing());
  EXPECT_EQ(p->frame_count(), 10);
}

// One row of the table: what is done to a player running play_1, which notices must result, and
// whether it still plays afterwards.
struct NoticeCase {
  std::string name;
  bool loop;
  std::function<void(ClipPlayer*, PlayerTest*)> act;  // after "play_1" started
  std::vector<Notice> expected;
  bool playing_after;
};

// When the finished notification comes, and what the player reports inside it.
TEST_F(PlayerTest, FinishedNotificationTable) {
  // A looping player notifies after it has wrapped, so it reports frame 4 and still plays; without
  // looping it reports the last frame, 8, and is stopped.
  const NoticeCase cases[] = {
      {"loop mode end", true, [](ClipPlayer*, PlayerTest* t) { t->frames(20); }, {{true, "play_1", 4}}, true},
      {"loop mode, three passes", true, [](ClipPlayer*, PlayerTest* t) { t->frames(60); },
       {{true, "play_1", 4}, {true, "play_1", 4}, {true, "play_1", 4}}, true},
      {"once mode end", false, [](ClipPlayer*, PlayerTest* t) { t->frames(30); }, {{false, "play_1", 8}}, false},
      {"stop", true,
       [](ClipPlayer* p, PlayerTest* t) {
         // Six steps pass one frame boundary, so the stop comes on frame 5 and is notified at
         // once.
         t->frames(6);
         p->stop();
       },
       {{false, "play_1", 5}}, false},
      {"go to and stop", true,
       [](ClipPlayer* p, PlayerTest* t) {
         t->frames(6);
         // The jump is done before the notice goes out, which is why it reports 7 and not 5.
         p->go_to_and_stop(7);
       },
       {{false, "play_1", 7}}, false},
      {"stop when already stopped", true,
       [](ClipPlayer* p, PlayerTest*) {
         p->stop();
         // Only the change from playing to stopped is notified, so this call and the next add
         // nothing.
         p->stop();
         p->go_to_and_stop(6);
       },
       {{false, "play_1", 4}}, false},
      {"switching sequence without playing", true,
       [](ClipPlayer* p, PlayerTest* t) {
         // Leaving a running sequence this way also ends playback, but it does not count as
         // finishing: no notice is expected.
         p->set_sequence("idle_1", false);
         t->frames(40);
       },
       {}, false},
      {"go to and play past the end", true,
       [](ClipPlayer* p, PlayerTest* t) {
         // Frame 100 is limited to 8, the last of play_1. One frame time later the pass ends and
         // the player wraps to 4.
         p->go_to_and_play(100);
         t->frames(4);
       },
       {{true, "play_1", 4}}, true},
  };
  for (const auto& c : cases) {
    Object* o = Object::spawn(c.name);
    ClipPlayer* p = add_player(o);
    p->loop = c.loop;
    notices.clear();
    record(p);
    p->set_sequence("play_1");
    c.act(p, this);
    EXPECT_EQ(notices, c.expected) << c.name;
    EXPECT_EQ(p->is_playing(), c.playing_after) << c.name;
    // All rows share one list of notices, so the old player is removed before the next row steps
    // the runtime.
    o->destroy();
  }
}

// Frame numbers count from the start of the clip, not of the sequence: with play_1 covering 4 to
// 8, asking for 0 gives 4 and asking for 10 gives 8.
TEST_F(PlayerTest, GoToFrameClampsIntoTheCurrentSequence) {
  ClipPlayer* p = add_player(popup);
  p->set_sequence("play_1", false);
  const std::pair<int, int> cases[] = {{10, 8}, {100, 8}, {0, 4}, {-3, 4}, {6, 6}};
  for (const auto& [asked, rests_on] : cases) {
    p->go_to_and_stop(asked);
    EXPECT_EQ(p->current_frame(), rests_on) << asked;
    EXPECT_FALSE(p->is_playing());
  }
  p->go_to_and_stop(p->frame_count());  // the end popup rests on the last frame of "play_1"
  EXPECT_EQ(p->current_frame(), 8);
  frames(40);
  EXPECT_EQ(p->current_frame(), 8);
}

// The end popup's handler: at the end of the first pass it stops the clip on its last frame;
// the stop notification its own call raises is ignored.
TEST_F(PlayerTest, HandlerStopsTheClipFromInsideTheNotification) {
  ClipPlayer* p = add_player(popup);
  // Added before the handler, so the end of the pass is recorded ahead of the stop notice that the
  // handler raises from within it.
  record(p);
  int acted = 0;
  p->add_finished_listener([&](ClipPlayer& c) {
    // The handler's own stop calls it again with a stopped player. Without the playing check,
    // acted would reach 2.
    if (!c.is_playing() || c.current_sequence() != "play_1") return;
    ++acted;
    c.go_to_and_stop(c.frame_count());
  });
  p->set_sequence("play_1");
  frames(100);
  EXPECT_EQ(acted, 1);
  EXPECT_EQ(notices, (std::vector<Notice>{{true, "play_1", 4}, {false, "play_1", 8}}));
  EXPECT_EQ(p->current_frame(), 8);
  EXPECT_FALSE(p->is_playing());
}

TEST_F(PlayerTest, HandlerSwitchesToTheNextSequence) {
  ClipPlayer* p = add_player(popup);
  p->add_finished_listener([](ClipPlayer& c) {
    if (c.is_playing() && c.current_sequence() == "play_1") c.set_sequence("idle_2");
  });
  // Added after the switching handler, so it adds one notice for the end of play_1 and one for
  // each of the two passes of idle_2 in the last 8 steps.
  record(p);
  p->set_sequence("play_1");
  frames(20);
  EXPECT_EQ(p->current_sequence(), "idle_2");
  EXPECT_EQ(p->current_frame(), 9);
  frames(8);  // a one-frame sequence ends every frame time
  EXPECT_EQ(notices.size(), 3u);
  EXPECT_TRUE(p->is_playing());
}

TEST_F(PlayerTest, HandlerMaySwapTheClip) {
  ClipPlayer* p = add_player(popup);
  auto other = std::make_shared<Clip>();
  other->frame_rate = 16;
  other->frames.resize(2);
  p->add_finished_listener([&](ClipPlayer& c) {
    // Once the new clip is in, its own endings must not set it again.
    if (c.clip() != other) c.set_clip(other);
  });
  record(p);
  p->set_sequence("idle_2");
  frames(4);
  EXPECT_EQ(p->clip(), other);
  EXPECT_EQ(p->current_sequence(), "");  // the whole clip: it has no sequences
  EXPECT_EQ(p->current_frame(), 0);
  EXPECT_TRUE(p->is_playing());
  frames(8);
  EXPECT_EQ(notices.size(), 2u);
  // An empty clip must raise no notice either: the handler would put the other clip back, and the
  // frame count would be 2 instead of 0.
  p->set_clip(std::make_shared<Clip>());  // no frames at all
  frames(8);
  EXPECT_EQ(p->current_frame(), 0);
  EXPECT_EQ(p->frame_count(), 0);
}

TEST_F(PlayerTest, PlayAfterOnceModeEndStartsTheSequenceAgain) {
  ClipPlayer* p = add_player(popup);
  p->loop = false;
  p->set_sequence("idle_1");
  frames(16);
  EXPECT_FALSE(p->is_playing());
  EXPECT_EQ(p->current_frame(), 3);
  // Play rewinds to the first frame immediately when the sequence had run out. Of the five steps
  // that follow, four complete one frame.
  p->play();
  EXPECT_EQ(p->current_frame(), 0);
  frames(5);
  EXPECT_EQ(p->current_frame(), 1);
}

TEST_F(PlayerTest, UnknownSequenceChangesNothing) {
  ClipPlayer* p = add_player(popup);
  p->set_sequence("play_1");
  frames(5);
  EXPECT_FALSE(p->set_sequence("dance"));
  EXPECT_EQ(p->current_sequence(), "play_1");
  EXPECT_EQ(p->current_frame(), 5);
  EXPECT_TRUE(p->is_playing());
}

TEST_F(PlayerTest, StartsFromSceneSettingsUnlessToldOtherwiseFirst) {
  // The object is active, so attaching alone starts the player; no step is needed.
  ClipPlayer* autoplay = add_player(popup, true, "idle_1");
  EXPECT_TRUE(autoplay->is_playing());
  EXPECT_EQ(autoplay->current_sequence(), "idle_1");

  ClipPlayer* unknown_start = add_player(Object::spawn("B"), false, "nope");
  EXPECT_EQ(unknown_start->current_sequence(), "idle_1");  // the first sequence
  EXPECT_FALSE(unknown_start->is_playing());

  // Told to stop before it woke (an inactive object): the scene's autoplay no longer applies.
  Object* hidden = Object::spawn("Hidden");
  // Hidden before the player is added, so that it does not wake yet and the stop below comes
  // first.
  hidden->set_active(false);
  ClipPlayer* told = add_player(hidden, true, "play_1");
  told->go_to_and_stop(0);
  hidden->set_active(true);
  EXPECT_FALSE(told->is_playing());
  // The start sequence already counts before waking: frame 0 was limited to 4, the first of
  // play_1.
  EXPECT_EQ(told->current_frame(), 4);
}

TEST_F(PlayerTest, StandsStillWhileTimeIsStoppedOrTheObjectIsHidden) {
  ClipPlayer* p = add_player(popup);
  p->set_sequence("play_1");
  frames(4);
  EXPECT_EQ(p->current_frame(), 5);
  // Steps still run, but scaled time does not move, so the frame must hold.
  rt.time().scale = 0;
  frames(40);
  EXPECT_EQ(p->current_frame(), 5);
  rt.time().scale = 1;
  popup->set_active(false);
  frames(40);
  popup->set_active(true);
  EXPECT_EQ(p->current_frame(), 5);  // no catching up after being hidden
  frames(4);
  EXPECT_EQ(p->current_frame(), 6);
}

TEST_F(PlayerTest, TextFormIsTheObjectNameABlankAndTheTypeName) {
  ClipPlayer* p = add_player(popup);
  EXPECT_EQ(p->to_string(), "EndPopup (ClipPlayer)");
  // Handlers can cut the object's name off at the first blank, which works for names that contain
  // no blank.
  EXPECT_EQ(p->to_string().substr(0, p->to_string().find(' ')), popup->name());
}

TEST_F(PlayerTest, ListenerRemovedInsideANotificationIsNotCalledAgain) {
  ClipPlayer* p = add_player(popup);
  int first = 0, second = 0;
  int second_id = 0;
  p->add_finished_listener([&](ClipPlayer& c) {
    ++first;
    // Runs before the second listener has had its turn in the same notification, so that one must
    // never be called. The id is captured by reference because it is known only after the second
    // listener is added.
    c.remove_finished_listener(second_id);
  });
  second_id = p->add_finished_listener([&](ClipPlayer&) { ++second; });
  p->set_sequence("idle_2");
  // Twelve steps end the one-frame sequence three times.
  frames(12);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 0);
}

}  // namespace
