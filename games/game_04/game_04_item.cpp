/*
 * Keeps the colouring state of one picture: which brush is chosen, which regions are coloured and
 * how to take fills back. A touched region calls FillColor, which asks the page whether colouring
 * is allowed, records the fill, paints the region and reports back to the page. The history in
 * fills_ serves both Undo and MainColor, so a region may only change colour through this class.
 */
#include "games/game_04/game_04_item.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "games/game_04/game_04_p02.hpp"
#include "games/game_04/game_04_region.hpp"

int vemo_b_kor_game_04_Item::IndexOf(const vemo_b_kor_game_04_Region& region) const {
  for (std::size_t i = 0; i < m_Regions.size(); ++i)
    if (m_Regions[i].get() == &region) return static_cast<int>(i);
  return -1;
}

bool vemo_b_kor_game_04_Item::AnyColoured() const {
  return std::any_of(m_Regions.begin(), m_Regions.end(), [](const auto& r) { return r && r->m_iColor >= 0; });
}

// Counts regions by the brush they show now, so a brush that was wholly painted over drops out.
// With four regions filled by brushes 1, 3, 1, 3, both count 2; brush 3 has the later fill (index
// 3 against 2) and wins.
int vemo_b_kor_game_04_Item::MainColor() const {
  int best = -1, bestCount = 0, bestLast = -1;
  for (std::size_t f = 0; f < fills_.size(); ++f) {
    const int brush = fills_[f].brush;
    const auto count = static_cast<int>(
        std::count_if(m_Regions.begin(), m_Regions.end(), [brush](const auto& r) { return r && r->m_iColor == brush; }));
    if (count == 0) continue;
    const int last = static_cast<int>(f);
    if (count > bestCount || (count == bestCount && last > bestLast)) best = brush, bestCount = count, bestLast = last;
  }
  return best;
}

void vemo_b_kor_game_04_Item::UpdateState() {
  m_IsClickable = std::any_of(m_Regions.begin(), m_Regions.end(), [](const auto& r) { return r && r->IsFilling(); });
  // Null entries count as coloured, while an empty list is never a whole picture. A region has its
  // brush index from the start of its fill, so this can be true while the last fill still runs.
  m_IsFill = !m_Regions.empty() &&
             std::all_of(m_Regions.begin(), m_Regions.end(), [](const auto& r) { return !r || r->m_iColor >= 0; });
}

void vemo_b_kor_game_04_Item::FillColor(vemo_b_kor_game_04_Region& region) {
  if (!master || !master->CanColour()) return;
  if (m_iPattern == -1) {
    master->AskForBrush();
    return;
  }
  const int index = IndexOf(region);
  // Painting a region in the colour it already has is dropped here, so it leaves no undo step that
  // would change nothing.
  if (index < 0 || region.IsFilling() || region.m_iColor == m_iPattern) return;
  const bool wasWhole = m_IsFill;
  // Recorded before Paint, which overwrites the region's m_iColor; Undo needs the old value.
  fills_.push_back({index, region.m_iColor, m_iPattern});
  region.Paint(m_iPattern, master->BrushColor(m_iPattern), region.m_iColor == -1, [this] { UpdateState(); });
  UpdateState();
  // True only for the fill that completes the picture: recolouring a region of a whole picture
  // finds wasWhole already set and passes false.
  master->OnRegionFilled(!wasWhole && m_IsFill);
}

void vemo_b_kor_game_04_Item::Undo() {
  if (fills_.empty()) return;
  const Fill last = fills_.back();
  fills_.pop_back();
  if (last.region < static_cast<int>(m_Regions.size()) && m_Regions[last.region]) {
    vemo_b_kor_game_04_Region& region = *m_Regions[last.region];
    if (last.before < 0)
      region.Clear();
    else
      region.Paint(last.before, master ? master->BrushColor(last.before) : engine::Color{}, false);
  }
  // Clear and Paint stop a running fill without calling its callback, so the state is worked out
  // again here.
  UpdateState();
}

void vemo_b_kor_game_04_Item::ShowFinished() {
  if (m_Finished) m_Finished->set_active(true);
}

void vemo_b_kor_game_04_Item::Reset() {
  for (const auto& region : m_Regions)
    if (region) region->Clear();
  fills_.clear();
  // With no brush stored, the next touch leads to AskForBrush instead of a fill.
  m_iPattern = -1;
  UpdateState();
  if (m_Finished) m_Finished->set_active(false);
}
