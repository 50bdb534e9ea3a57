#include "tools/pack/sheet_layout.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using tobarin::pack::kMaxTextureSide;
using tobarin::pack::kStripBytes;
using tobarin::pack::sheet_layout;
using tobarin::pack::SheetLayout;

// Every frame count a clip may have, at the cell sizes the art uses and at the extremes:
// each strip is a texture a GPU can hold, the cells cover the frames with no empty row, the
// strips share the frames out in order.
TEST(SheetLayout, EveryCountFitsTheTextureLimit) {
  const std::pair<int, int> sizes[] = {{64, 64},   {460, 460},  {420, 460},  {1000, 300}, {300, 1000},
                                       {1100, 700}, {2000, 2000}, {5000, 100}, {100, 5000}, {8192, 8192}};
  for (const auto& [w, h] : sizes)
    for (int cells = 1; cells <= 240; ++cells) {
      SCOPED_TRACE(std::to_string(cells) + " cells of " + std::to_string(w) + "x" + std::to_string(h));
      const SheetLayout l = sheet_layout(cells, w, h);
      ASSERT_GE(l.columns, 1);
      EXPECT_LE(l.columns * w, kMaxTextureSide);
      EXPECT_LE(l.rows_per_strip * h, kMaxTextureSide);
      EXPECT_GE(l.columns * l.rows, cells);
      EXPECT_LT(l.columns * l.rows - cells, l.columns) << "a row of empty cells";
      const long strip_bytes = static_cast<long>(l.columns) * w * l.rows_per_strip * h * 4;
      if (l.rows_per_strip > 1) {
        EXPECT_LE(strip_bytes, kStripBytes);
      }
      int counted = 0;
      for (int n = 0; n < l.strips(); ++n) {
        EXPECT_GE(l.strip_rows(n), 1);
        EXPECT_GE(l.strip_cells(n), 1);
        if (n + 1 < l.strips()) {
          EXPECT_EQ(l.strip_cells(n), l.rows_per_strip * l.columns) << "only the last strip is short";
        }
        counted += l.strip_cells(n);
      }
      EXPECT_EQ(counted, cells);
    }
}

// The layouts chosen: whole grids where a count divides, a prime count as a grid with an empty
// cell rather than one column taller than a texture may be, rows no larger than a strip may be
// decoded where narrower rows are, a frame as large as a texture on a strip of its own.
TEST(SheetLayout, ChoosesFewStripsFewEmptyCellsSquareSheets) {
  struct Case {
    int cells, w, h;
    int columns, rows, strips;
  };
  const Case cases[] = {
      {1, 64, 64, 1, 1, 1},      {19, 460, 460, 4, 5, 2},   {17, 460, 460, 6, 3, 1},  {13, 420, 460, 7, 2, 1},
      {20, 420, 460, 5, 4, 1},   {12, 1100, 700, 2, 6, 3},  {6, 8192, 8192, 1, 6, 6}, {240, 64, 64, 16, 15, 1},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cells) + " cells of " + std::to_string(c.w) + "x" + std::to_string(c.h));
    const SheetLayout l = sheet_layout(c.cells, c.w, c.h);
    EXPECT_EQ(l.columns, c.columns);
    EXPECT_EQ(l.rows, c.rows);
    EXPECT_EQ(l.strips(), c.strips);
  }
}

TEST(SheetLayout, RefusesWhatNoTextureHolds) {
  EXPECT_THROW(sheet_layout(0, 64, 64), std::runtime_error);
  EXPECT_THROW(sheet_layout(3, 0, 64), std::runtime_error);
  EXPECT_THROW(sheet_layout(3, kMaxTextureSide + 1, 64), std::runtime_error);
  EXPECT_THROW(sheet_layout(3, 64, kMaxTextureSide + 1), std::runtime_error);
}

}  // namespace
