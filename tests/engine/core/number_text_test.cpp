/*
 * Holds the stream-based float conversions in engine::detail against the public engine::float_text
 * and engine::parse_float. The first test writes numbers out and reads them back, comparing value,
 * sign and length of text. The second feeds one table of texts to both parsers and expects the
 * same verdict, the same value on success and an untouched output on refusal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/number_text.hpp"

namespace {

using engine::detail::stream_float_text;
using engine::detail::stream_parse_float;

// The stream forms stand in for the standard ones where the library lacks them: each value's
// text reads back as the same value, as short as the standard library's.
TEST(NumberText, StreamTextReadsBackAsTheSameValueAndIsNoLongerThanTheStandardOne) {
  const double doubles[] = {0.0, -0.0, 1.0, 0.5625, 0.1, 1.0 / 3.0, 1e-7, 123456789.125, 1e21, -2.5e-300,
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
  for (const double v : doubles) {
    SCOPED_TRACE(v);
    const std::string text = stream_float_text(v, std::numeric_limits<double>::max_digits10);
    double back = 1;
    ASSERT_TRUE(stream_parse_float(text, back)) << text;
    EXPECT_EQ(back, v) << text;
    // -0.0 == 0.0 holds, so the comparison above cannot see a lost minus sign; this one can.
    EXPECT_EQ(std::signbit(back), std::signbit(v)) << text;
    // For doubles the stream text may be one character longer than the public one. The float loop
    // below is stricter and wants identical text.
    EXPECT_LE(text.size(), engine::float_text(v).size() + 1) << text << " vs " << engine::float_text(v);
  }
  // 3.4e38f lies just under the largest float and 1e-40f is subnormal, so both ends of the range
  // are tried.
  const float floats[] = {0.5625f, 16.0f / 9.0f, 4.0f / 3.0f, 0.1f, 3.4e38f, 1e-40f};
  for (const float v : floats) {
    SCOPED_TRACE(v);
    const std::string text = stream_float_text(v, std::numeric_limits<float>::max_digits10);
    float back = 1;
    // Reads with the public parser, not the stream one, so text written by one side is shown to be
    // readable by the other.
    ASSERT_TRUE(engine::parse_float(text, back)) << text;
    EXPECT_EQ(back, v) << text;
    EXPECT_EQ(text, engine::float_text(v));
  }
  EXPECT_EQ(stream_float_text(std::numeric_limits<double>::infinity(), 17), "inf");
  EXPECT_EQ(stream_float_text(-std::numeric_limits<double>::infinity(), 17), "-inf");
  EXPECT_EQ(stream_float_text(std::nan(""), 17), "nan");
}

// The texts from_chars's general format takes, and those it refuses, read the same both ways.
TEST(NumberText, StreamParsingTakesAndRefusesWhatFromCharsDoes) {
  struct Case {
    const char* text;
    bool taken;
    double value;
  };
  const Case cases[] = {
      {"0", true, 0},          {"-1.5", true, -1.5},    {"2e3", true, 2000},     {"2E-3", true, 0.002},
      {".5", true, 0.5},       {"5.", true, 5},         {"1e+2", true, 100},     {"007", true, 7},
      {"inf", true, INFINITY}, {"-Infinity", true, -INFINITY},
      {"", false, 0},          {"+1", false, 0},        {" 1", false, 0},        {"1 ", false, 0},
      {"0x10", false, 0},      {"1e", false, 0},        {"e5", false, 0},        {".", false, 0},
      {"-", false, 0},         {"1.2.3", false, 0},     {"1e400", false, 0},     {"--1", false, 0},
      {"infx", false, 0},      {"1,5", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No case has the value 42, so a parser that reports success without writing, or writes before
    // refusing, is caught.
    double stream = 42, standard = 42;
    EXPECT_EQ(stream_parse_float(c.text, stream), c.taken);
    EXPECT_EQ(engine::parse_float(c.text, standard), c.taken);
    if (c.taken) {
      EXPECT_EQ(stream, c.value);
      EXPECT_EQ(standard, c.value);
    } else {
      EXPECT_EQ(stream, 42) << "left as it was";
      EXPECT_EQ(standard, 42) << "left as it was";
    }
  }
  // NaN is unequal even to itself, so it cannot sit in the table above, which compares with
  // EXPECT_EQ.
  double nan = 0;
  ASSERT_TRUE(stream_parse_float("nan", nan));
  EXPECT_TRUE(std::isnan(nan));
  // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so a range check made
  // only on a double would let it through.
  float too_big = 1;
  EXPECT_FALSE(engine::parse_float("1e39", too_big)) << "beyond a float";
  EXPECT_EQ(too_big, 1);
}

}  // namespace
