/*
 * Checks how a finger's path is judged against the strokes of a letter, and that the shipped
 * letter file is sound. Most cases take a stroke from that file, build an imitation finger along
 * it, and ask for the verdict while the letter waits for a given stroke. Because the finger is
 * computed from the stroke itself, the cases follow the letter data when its shapes are redrawn.
 * The edge cases use a hand-made bar instead, where the distances can be read off directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "letters/letter_data.hpp"
#include "letters/letter_names.hpp"
#include "letters/stroke_trace.hpp"
#include "tests/support/case_name.hpp"

namespace {

using letters::Path;
using letters::TraceResult;

// Reads from the source tree, so the tests need that folder to be present when they run, and see
// an edited file without a rebuild.
letters::LetterData shipped_letters() {
  std::ifstream in(std::string(TOBARIN_SOURCE_DIR) + "/assets/letters/letters.json");
  std::stringstream text;
  text << in.rdbuf();
  return letters::ParseLetterData(text.str());
}

// Returns a reference into the data passed in, so the caller has to keep that object alive. An
// unknown letter throws, which fails the case rather than judging some other letter.
const letters::LetterInfo& letter(const letters::LetterData& data, const std::string& jamo) {
  for (const auto& l : data.letters)
    if (l.jamo == jamo) return l;
  throw std::runtime_error("no letter " + jamo);
}

// A finger along `path` from fraction `from` to `to` of its length (backwards when to < from),
// a sample every 3 units, wobbling up to `wobble` units across the way, pushed `drift` units
// sideways by the end.
Path finger_along(const Path& path, float from, float to, float wobble = 3, float drift = 0) {
  const float length = letters::path_length(path);
  // Walks the segments, taking each one's length off s until the rest falls inside one. With
  // segments of 30 and 50 units, s = 45 passes the first, leaves 15, and lands 0.3 of the way
  // along the second.
  auto point_at = [&](float s) {
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      const float seg = (path[i + 1] - path[i]).length();
      // The last segment takes whatever is left, so a small rounding error in the summed length
      // ends at the tip of the path instead of running past it.
      if (s <= seg || i + 2 == path.size()) {
        // Two equal points in a row make a segment of length 0, which must not be divided by.
        const float t = seg > 0 ? std::clamp(s / seg, 0.f, 1.f) : 0;
        return path[i] + (path[i + 1] - path[i]) * t;
      }
      s -= seg;
    }
    // Reached by a path of a single point, where the loop has no segment to walk; the path must
    // not be empty.
    return path.back();
  };
  Path finger;
  // A full trace of a 300-unit stroke gives 100 steps and so 101 samples; a very short one still
  // gets 2 steps.
  const int steps = std::max(2, static_cast<int>(std::abs(to - from) * length / 3));
  for (int k = 0; k <= steps; ++k) {
    // With from 1 and to 0 the fraction falls from 1 to 0, which turns the finger round without a
    // separate case.
    const float f = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
    const engine::Vec2 p = point_at(f * length);
    // The sine makes the wobble swing to both sides, and it is fixed, so a case gives the same
    // path in each run. The drift grows evenly: with 40 it is 20 at the middle and 40 at the end.
    const float side = wobble * std::sin(static_cast<float>(k) * 1.7f) + drift * static_cast<float>(k) / static_cast<float>(steps);
    // Moving x and y by the same amount in opposite senses pushes the finger off level and upright
    // strokes alike. The real distance is about 1.4 times side, so a drift of 40 ends some 57
    // units away.
    finger.emplace_back(p.x + side, p.y - side);
  }
  return finger;
}

// The stroke waited for and the stroke followed are separate indices from 0, so a case can trace
// the right shape at the wrong time.
struct TraceCase {
  const char* name;
  const char* jamo;
  std::size_t next;    // the stroke the letter waits for
  std::size_t traced;  // the stroke the finger follows
  float from, to, drift;
  TraceResult expected;
};

// GoogleTest finds this function by the type of its argument and prints the name in place of the
// struct's raw bytes.
void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

class StrokeTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(StrokeTrace, JudgesAFingerOnTheShippedLetters) {
  // Static, so the file is parsed once for the whole set of cases, and the reference taken from it
  // below stays valid.
  static const letters::LetterData data = shipped_letters();
  const TraceCase& c = GetParam();
  const auto& l = letter(data, c.jamo);
  // at() throws if a case names a stroke that the letter does not have.
  const Path finger = finger_along(l.strokes.at(c.traced), c.from, c.to, 3, c.drift);
  EXPECT_EQ(letters::judge_trace(l.strokes, c.next, finger), c.expected)
      << letters::to_string(letters::judge_trace(l.strokes, c.next, finger));
}

INSTANTIATE_TEST_SUITE_P(
    Letters, StrokeTrace,
    ::testing::Values(TraceCase{"g_first_stroke", "ㄱ", 0, 0, 0, 1, 0, TraceResult::traced},
                      TraceCase{"g_second_stroke_after_the_first", "ㄱ", 1, 1, 0, 1, 0, TraceResult::traced},
                      TraceCase{"g_second_stroke_first", "ㄱ", 0, 1, 0, 1, 0, TraceResult::wrong_stroke},
                      TraceCase{"g_first_stroke_backwards", "ㄱ", 0, 0, 1, 0, 0, TraceResult::reversed},
                      TraceCase{"g_first_stroke_drifting_off", "ㄱ", 0, 0, 0, 1, 40, TraceResult::off_path},
                      TraceCase{"g_first_stroke_half_way", "ㄱ", 0, 0, 0, 0.5f, 0, TraceResult::too_short},
                      TraceCase{"a_short_bar_before_the_long_one", "ㅏ", 0, 1, 0, 1, 0, TraceResult::wrong_stroke},
                      TraceCase{"r_five_strokes_the_fourth", "ㄹ", 3, 3, 0, 1, 0, TraceResult::traced},
                      TraceCase{"ng_round_the_right_way", "ㅇ", 0, 0, 0, 1, 0, TraceResult::traced},
                      TraceCase{"ng_round_the_wrong_way", "ㅇ", 0, 0, 1, 0, 0, TraceResult::reversed},
                      TraceCase{"ng_three_quarters_round", "ㅇ", 0, 0, 0, 0.7f, 0, TraceResult::too_short},
                      TraceCase{"h_circle_after_its_bars", "ㅎ", 2, 2, 0, 1, 0, TraceResult::traced},
                      TraceCase{"h_circle_before_its_bars", "ㅎ", 0, 2, 0, 1, 0, TraceResult::wrong_stroke}),
    test_support::PrintedCaseName{});

TEST(StrokeTraceEdges, ATapOrAFingerAwayFromTheLetterIsNoTrace) {
  // A level bar 80 units long, so distances from it are plain differences in y.
  const Path bar = {{10, 50}, {90, 50}};
  EXPECT_EQ(letters::judge_trace({bar}, 0, {{10, 50}}), TraceResult::too_short);
  EXPECT_EQ(letters::judge_trace({bar}, 0, {}), TraceResult::too_short);
  // The finger keeps to the bar's direction but runs 40 units below it.
  EXPECT_EQ(letters::judge_trace({bar}, 0, {{50, 90}, {60, 90}}), TraceResult::off_path);
  // There is no stroke 3 to wait for, so even a perfect run along the bar is off the path, and the
  // index must not be used to reach into the list.
  EXPECT_EQ(letters::judge_trace({bar}, 3, {{10, 50}, {90, 50}}), TraceResult::off_path);
  // A straight drag from one end to the other, as automation drags, traces a straight stroke.
  EXPECT_EQ(letters::judge_trace({bar}, 0, {{10, 50}, {90, 50}}), TraceResult::traced);
  // Going forward and then back over the stroke leaves the path behind.
  EXPECT_EQ(letters::judge_trace({bar}, 0, {{10, 50}, {60, 50}, {20, 50}, {90, 50}}), TraceResult::off_path);
}

TEST(LetterData, TheShippedFileHoldsTheBasicLettersInOrderAndBadFilesAreRefused) {
  const letters::LetterData data = shipped_letters();
  // Settles the count before the loop uses one index for both lists.
  ASSERT_EQ(data.letters.size(), letters::kBasicLetters.size());
  for (std::size_t i = 0; i < data.letters.size(); ++i) {
    EXPECT_EQ(data.letters[i].jamo, letters::kBasicLetters[i].jamo);
    for (const Path& stroke : data.letters[i].strokes)
      for (const engine::Vec2 p : stroke) {
        // The smaller coordinate not below 0 and the larger not above the box together put the
        // point inside the square.
        EXPECT_GE(std::min(p.x, p.y), 0) << data.letters[i].jamo;
        EXPECT_LE(std::max(p.x, p.y), data.box) << data.letters[i].jamo;
      }
  }
  EXPECT_THROW(letters::ParseLetterData("{}"), std::runtime_error);
  EXPECT_THROW(letters::ParseLetterData("not json"), std::runtime_error);
  // Well-formed JSON with a letter that lacks its strokes must be refused as firmly as text that
  // is no JSON at all.
  EXPECT_THROW(letters::ParseLetterData(R"({"letters": [{"jamo": "ㄱ"}]})"), std::runtime_error);
}

}  // namespace
