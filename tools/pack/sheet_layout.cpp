/*
 * Chooses the grid for a sheet of equal cells by trying each possible column count and keeping the
 * best score. The strip methods then tell how much of that grid strip n holds, for n from 0 to
 * strips() - 1.
 */
#include "tools/pack/sheet_layout.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>

namespace tobarin::pack {

int SheetLayout::strip_rows(int n) const { return std::min(rows_per_strip, rows - n * rows_per_strip); }

// The last strip may be short: 38 cells in 4 columns and 4 rows a strip make 10 rows, and strip 2
// has 2 rows and min(38 - 32, 8) = 6 cells.
int SheetLayout::strip_cells(int n) const {
  return std::min(cells - n * rows_per_strip * columns, strip_rows(n) * columns);
}

SheetLayout sheet_layout(int cells, int cell_w, int cell_h) {
  if (cells < 1) throw std::runtime_error("a sheet needs at least one frame");
  if (cell_w < 1 || cell_h < 1) throw std::runtime_error("a frame's size must be positive");
  if (cell_w > kMaxTextureSide || cell_h > kMaxTextureSide)
    throw std::runtime_error("a frame of " + std::to_string(cell_w) + "x" + std::to_string(cell_h) +
                             " is larger than a texture may be (" + std::to_string(kMaxTextureSide) + " px)");
  SheetLayout best;
  std::tuple<bool, int, bool, long, int> best_score{};
  const int max_columns = std::min(cells, kMaxTextureSide / cell_w);
  for (int c = 1; c <= max_columns; ++c) {
    const int rows = (cells + c - 1) / c;
    const long row_bytes = static_cast<long>(c) * cell_w * cell_h * 4;
    // A single row over the byte limit still gets a strip of its own, so this never falls to 0.
    const int by_bytes = static_cast<int>(std::max(1L, kStripBytes / row_bytes));
    const int per_strip = std::min({rows, by_bytes, kMaxTextureSide / cell_h});
    const SheetLayout layout{cell_w, cell_h, cells, c, rows, per_strip};
    const int empty = rows * c - cells;
    const long side = std::max(static_cast<long>(c) * cell_w, static_cast<long>(per_strip) * cell_h);
    // Empty cells cost memory like full ones: up to a tenth of them buys a squarer sheet.
    const bool wasteful = empty * 10 > cells;
    // Compared left to right, smaller wins. Ten 1000x1000 cells need 3 strips with 1, 2 or 4
    // columns; 4 leaves too many empty, and 2 beats 1 with a longest side of 2000 against 4000.
    const std::tuple<bool, int, bool, long, int> score{row_bytes > kStripBytes, layout.strips(), wasteful, side, empty};
    if (c == 1 || score <= best_score) {  // a tie goes to the wider sheet
      best = layout;
      best_score = score;
    }
  }
  return best;
}

}  // namespace tobarin::pack
