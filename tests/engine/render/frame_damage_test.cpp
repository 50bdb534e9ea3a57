// Which parts of a frame are drawn again, from the calls of the frame shown and the next.
#include "engine/render/frame_damage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::render::Damage;
using engine::render::DrawMark;
using engine::render::PixelBox;

namespace {

constexpr PixelBox kScreen{0, 0, 1920, 1080};

// True when one single box contains b whole, shared edges included. Two boxes that cover b only
// between them do not count.
bool covers(const std::vector<PixelBox>& boxes, PixelBox b) {
  for (const PixelBox& x : boxes)
    if (x.x <= b.x && x.y <= b.y && x.x + x.w >= b.x + b.w && x.y + x.h >= b.y + b.h) return true;
  return false;
}

}  // namespace

TEST(FrameDamage, TheChangedCallsBoxesAreDrawnAgainInFewDisjointBoxes) {
  // A mark is a key and the box its call draws in. Index 0 fills the screen; index 7 spans x from
  // -50 to -10, wholly past the left edge.
  const std::vector<DrawMark> base = {{1, {0, 0, 1920, 1080}},   {2, {10, 10, 100, 40}},  {3, {1800, 10, 100, 40}},
                                      {4, {900, 500, 120, 80}},  {5, {10, 1000, 300, 60}}, {6, {1500, 1000, 400, 60}},
                                      {7, {600, 20, 50, 50}},    {8, {-50, 300, 40, 40}}};
  struct Case {
    std::string what;
    std::vector<std::pair<std::size_t, DrawMark>> changes;  // call index, its new mark
    Damage::Kind kind;
    // Compared only when the expected kind is boxes.
    std::size_t boxes;
  };
  // In the move, x 1800..1900 becomes 1790..1890; the two overlap and give one box, while the jump
  // to (200, 600) gives two. Likewise 10..310 and 200..500 join into one. Six separate changes
  // must still come back as four boxes, so some boxes have to take in more than one change.
  const std::vector<Case> cases = {
      {"nothing", {}, Damage::Kind::none, 0},
      {"a key", {{4, {40, {10, 1000, 300, 60}}}}, Damage::Kind::boxes, 1},
      {"a move: the old place and the new", {{2, {30, {1790, 12, 100, 40}}}}, Damage::Kind::boxes, 1},
      {"a jump: two places", {{2, {30, {200, 600, 100, 40}}}}, Damage::Kind::boxes, 2},
      {"wholly off the screen", {{7, {70, {-50, 300, 40, 40}}}}, Damage::Kind::none, 0},
      {"two far apart", {{1, {20, {10, 10, 100, 40}}}, {5, {60, {1500, 1000, 400, 60}}}}, Damage::Kind::boxes, 2},
      {"overlapping ones are one", {{4, {50, {200, 1000, 300, 60}}}}, Damage::Kind::boxes, 1},
      {"many: at most four",
       {{1, {20, {10, 10, 100, 40}}}, {2, {30, {1800, 10, 100, 40}}}, {3, {40, {900, 500, 120, 80}}},
        {4, {50, {10, 1000, 300, 60}}}, {5, {60, {1500, 1000, 400, 60}}}, {6, {70, {600, 20, 50, 50}}}},
       Damage::Kind::boxes, 4},
      {"most of the screen", {{0, {10, {0, 0, 1920, 1080}}}}, Damage::Kind::all, 0},
  };
  for (const Case& c : cases) {
    std::vector<DrawMark> next = base;
    // Marks are replaced in place, so both lists keep the same length and pair up index by index.
    for (const auto& [i, mark] : c.changes) next[i] = mark;
    const Damage d = engine::render::find_damage(base, next, kScreen);
    EXPECT_EQ(d.kind, c.kind) << c.what;
    if (d.kind != Damage::Kind::boxes) continue;
    EXPECT_EQ(d.boxes.size(), c.boxes) << c.what;
    // No two boxes may share a pixel, or that pixel would be drawn again twice.
    for (std::size_t i = 0; i < d.boxes.size(); ++i)
      for (std::size_t j = i + 1; j < d.boxes.size(); ++j)
        EXPECT_TRUE(engine::render::intersect(d.boxes[i], d.boxes[j]).empty()) << c.what;
    for (const auto& [i, mark] : c.changes) {
      // The old box must be drawn again to clear what was there, the new one to show what is there
      // now. Parts off the screen ask for nothing.
      for (const PixelBox& b : {base[i].box, mark.box}) {
        const PixelBox visible = engine::render::intersect(b, kScreen);
        if (!visible.empty()) {
          EXPECT_TRUE(covers(d.boxes, visible)) << c.what << ": call " << i;
        }
      }
    }
  }
}

// One call more (3 against 2) or one fewer (1 against 2) leaves a mark without a partner, and the
// whole screen is then drawn, however small the odd call's box is.
TEST(FrameDamage, CallsThatDoNotPairUpDrawEverything) {
  const std::vector<DrawMark> shown = {{1, {0, 0, 1920, 1080}}, {2, {10, 10, 100, 40}}};
  std::vector<DrawMark> next = shown;
  next.push_back({3, {500, 500, 10, 10}});
  EXPECT_EQ(engine::render::find_damage(shown, next, kScreen).kind, Damage::Kind::all);
  next.resize(1);
  EXPECT_EQ(engine::render::find_damage(shown, next, kScreen).kind, Damage::Kind::all);
}
