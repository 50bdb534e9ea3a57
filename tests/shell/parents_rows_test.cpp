/*
 * Checks the line of text built for each volume from its number, title, finished count and day,
 * where an empty day drops the separator too.
 */
#include <gtest/gtest.h>

#include "shell/parents_controller.hpp"

namespace {

TEST(ParentsRows, EachVolumeReadsAsASentence) {
  const struct {
    int volume;
    const char* title;
    int finished;
    const char* day;
    // A title that ends in a question mark takes no colon, and an empty one leaves just the number
    // before it.
    const char* row;
  } cases[] = {
      {3, "세균 닦기", 2, "2027-01-02", "3권 세균 닦기: 2번 다 했어요 · 2027-01-02"},
      {4, "색칠하기", 0, "", "4권 색칠하기: 아직 안 했어요"},
      {2, "옷 입히기", 0, "2027-01-01", "2권 옷 입히기: 아직 안 했어요 · 2027-01-01"},  // played, never finished
      {10, "누구일까?", 1, "2026-12-31", "10권 누구일까? 1번 다 했어요 · 2026-12-31"},
      {5, "", 0, "", "5권: 아직 안 했어요"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Parents_Controller::VolumeText(c.volume, c.title, c.finished, c.day), c.row) << c.row;
}

}  // namespace
