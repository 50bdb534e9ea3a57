// The pieces the game pages build on: drop targets, chained narrations, ramps, flips and the
// shared number helpers.
#include "core/data_manager.hpp"
#include "core/number_text.hpp"
#include "engine/core/runtime.hpp"
#include "game/drag_choice.hpp"
#include "game/drag_game_object.hpp"
#include "game/motion_helpers.hpp"
#include "mini_game.hpp"

namespace {

using test_support::GameWorld;

TEST(GameKit, NumberTextIsOneRuleEverywhere) {
  for (const auto& [n, text] : {std::pair{5, "05"}, {12, "12"}, {0, "00"}, {123, "123"}})
    EXPECT_EQ(two_digits(n), text);
  // Bytes count from 0 to 255, also above 0x7f, for every caller.
  for (const std::string text : {"12", "", "0012", "\xea\xb0\x80", "9z"}) {
    // The free function gives the reference value; the loop checks that the three class versions
    // agree with it, also for empty text and for bytes that are not digits.
    const int value = IntParseFast(text);
    EXPECT_EQ(DataManager::IntParseFast(text), value) << text;
    EXPECT_EQ(vemo_b_kor_game_ObjectManager::IntParseFast(text), value) << text;
    EXPECT_EQ(DragGameObject::IntParseFast(text), value) << text;
  }
  // Pins an absolute value: the byte counts as 128, and less 48 for the digit zero that makes 80.
  // Read as a signed char it would give -176.
  EXPECT_EQ(IntParseFast("\x80"), 0x80 - 48);
}

class Kit : public GameWorld {
 protected:
  // A component to own routines and tweens.
  engine::Component* owner() {
    auto* o = test_support::ui_child(nullptr, "Owner");
    return o->add_component<engine::ui::Image>();
  }
};

TEST_F(Kit, DropTargetsTakeByNameOrPartOfItAndByRightness) {
  struct Case {
    DropTarget rule;
    const char* target;
    bool right;
    bool taken;
  };
  // The default rule wants the exact name Answer and a right choice, so Answer_2 is refused even
  // when the choice is right.
  const DropTarget answer;
  // The part may stand anywhere in the name, which is why Big_Item_0 is taken too.
  const DropTarget item{.name = "Item_", .nameContains = true};
  const DropTarget anyone{.rightOnly = false};
  for (const Case& c :
       {Case{answer, "Answer", true, true}, Case{answer, "Answer", false, false}, Case{answer, "Answer_2", true, false},
        Case{answer, "Box", true, false}, Case{item, "Item_3", true, true}, Case{item, "Big_Item_0", true, true},
        Case{item, "Item_3", false, false}, Case{item, "Answer", true, false}, Case{anyone, "Answer", false, true},
        Case{anyone, "Answer", true, true}}) {
    auto* o = engine::Object::spawn(c.target);
    EXPECT_EQ(c.rule.Takes(*o, c.right), c.taken) << c.rule.name << " / " << c.target << " right " << c.right;
  }
}

TEST_F(Kit, RampsStepEveryFrameAndLandExactlyOnTheirEnd) {
  struct Case {
    float from, to, step;
    int frames;
  };
  // The frame count is the distance divided by the step, rounded up: 1 / 0.3 gives 4, where the
  // last step would reach 1.2 and is held at 1. Equal ends give no values at all, yet the ramp
  // still reports that it is done.
  for (const Case c : {Case{0, 1, 0.05f, 20}, Case{1, 0.2f, 0.1f, 8}, Case{0.5f, 0.5f, 0.1f, 0}, Case{0, 1, 0.3f, 4}}) {
    std::vector<float> seen;
    bool done = false;
    owner()->start_routine(RampPerFrame(
        c.from, c.to, c.step, [&](float v) { seen.push_back(v); }, [&] { done = true; }));
    // Two frames more than expected, so a value too many would show in the size.
    step(c.frames + 2);
    ASSERT_EQ(static_cast<int>(seen.size()), c.frames) << c.from << " -> " << c.to;
    EXPECT_TRUE(done);
    if (c.frames > 0) {
      EXPECT_EQ(seen.back(), c.to);
      // The start value itself is not reported: the ramp from 1 to 0.2 begins with 0.9.
      EXPECT_NEAR(seen.front(), c.from + (c.to > c.from ? c.step : -c.step), 1e-6f);
    }
  }
  auto* image = test_support::ui_child(nullptr, "Picture")->add_component<engine::ui::Image>();
  image->fill_amount = 0;
  bool filled = false;
  image->start_routine(FillImage(engine::Ref<engine::ui::Image>(image), 0.05f, [&] { filled = true; }));
  step(10);
  EXPECT_FALSE(filled);
  // Ten frames of 0.05 make 0.5; the tolerance allows one frame either way.
  EXPECT_NEAR(image->fill_amount, 0.5f, 0.051f);
  step(12);
  EXPECT_TRUE(filled) << "empty to full in 20 frames";
  EXPECT_EQ(image->fill_amount, 1.0f);
}

TEST_F(Kit, AFlipClosesSwapsAtTheEdgeAndOpens) {
  auto* card = test_support::ui_child(nullptr, "Card");
  card->transform().scale = {2, 2, 1};
  // The callbacks capture these by reference and note the loop's frame in which they run; -1 means
  // not yet.
  int swapped_at = -1, done_at = -1, frame = 0;
  FlipObject(
      card, 0.25f, [&] { swapped_at = frame; }, [&] { done_at = frame; });
  float narrowest = 2;
  for (frame = 1; frame <= 45; ++frame) {
    step();
    narrowest = std::min(narrowest, card->transform().scale.x);
    // Until the swap has been called the card must keep some width, so the edge is not reached
    // unnoticed.
    if (swapped_at < 0) {
      EXPECT_GT(card->transform().scale.x, 0.0f) << "frame " << frame;
    }
  }
  // Closing takes 0.25 s, which is 15 frames, and opening another 15, so the end is due at frame
  // 30 of the 45 watched.
  EXPECT_NEAR(swapped_at, 15, 1) << "at the edge after a quarter second";
  EXPECT_NEAR(done_at, 30, 1);
  EXPECT_EQ(narrowest, 0.0f);
  EXPECT_EQ(card->transform().scale, (engine::Vec3{2, 2, 1})) << "back to its own width; y untouched";
}

TEST_F(Kit, ChainedNarrationsPlayOneAfterAnotherThenAct) {
  auto g = test_support::build_mini_game();
  step(4);
  g.manager->SetCurrentPage(1);
  step(4);
  bool acted = false;
  // Nar_01_01 is 1.0 s, Nar_Success 0.6 s.
  g.game->CallNarrations({"Nar_01", "Nar_Success"}, [&] { acted = true; });
  // Narrations are called by table key but listed by clip name: Nar_01 plays the clip Nar_01_01.
  EXPECT_TRUE(is_playing("Nar_01_01"));
  EXPECT_EQ(g.sounds->naSndItem ? g.sounds->naSndItem->name : "", "Nar_01_01");
  // The waits straddle the first clip's end at 1.0 s: 0.9 s is before it and 1.1 s after. The last
  // wait reaches 1.7 s, past the chain's end at 1.6 s.
  seconds(0.9);
  EXPECT_EQ(started("Nar_Success"), 0u);
  seconds(0.2);
  EXPECT_EQ(started("Nar_Success"), 1u) << "the second starts when the first has ended";
  EXPECT_EQ(g.sounds->naSndItem ? g.sounds->naSndItem->name : "", "Nar_Success");
  EXPECT_FALSE(acted);
  seconds(0.6);
  EXPECT_TRUE(acted);
  // A later narration drops what is left of a chain.
  acted = false;
  g.game->CallNarrations({"Nar_01", "Nar_Success"}, [&] { acted = true; });
  seconds(0.5);
  g.game->CallNarration("Nar_Yeah");
  // Long enough for the dropped chain to have finished, had it gone on; the one start of
  // Nar_Success is from the first chain.
  seconds(2);
  EXPECT_EQ(started("Nar_Success"), 1u);
  EXPECT_FALSE(acted);
}

}  // namespace
