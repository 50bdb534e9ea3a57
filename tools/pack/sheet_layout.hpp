#pragma once
// How a clip's frames are laid out on sheets: a grid of equal cells, cut into strips of whole
// rows so that every strip is a texture a GPU can hold and quick to decode.

namespace tobarin::pack {

// Many GPUs take no texture side longer than this.
constexpr int kMaxTextureSide = 8192;
// A sheet decoded larger than this is cut into strips, each a picture of its own: only the
// strips being shown need their pixels.
constexpr long kStripBytes = 16L << 20;

struct SheetLayout {
  int cell_w = 0, cell_h = 0;
  int cells = 0;  // frames on the sheet; the last row may have empty cells
  int columns = 0, rows = 0, rows_per_strip = 0;
  int strips() const { return (rows + rows_per_strip - 1) / rows_per_strip; }
  // Rows and cells of strip n (from 0).
  int strip_rows(int n) const;
  int strip_cells(int n) const;
};

// The layout of `cells` frames of cell_w × cell_h pixels: no strip wider or taller than
// kMaxTextureSide or decoded larger than kStripBytes (unless a single cell's row is); of those the fewest
// strips, then no more than a tenth of the cells empty, then the squarest strips, then the
// fewest empty cells. Throws std::runtime_error for a cell
// larger than a texture can be or a count below 1.
SheetLayout sheet_layout(int cells, int cell_w, int cell_h);

}  // namespace tobarin::pack
