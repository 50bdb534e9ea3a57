#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

class vemo_b_kor_game_04_p02;
class vemo_b_kor_game_04_Region;

// The colourable picture of one mode: a touched region fills with the colour of the chosen
// brush; fills are taken back one at a time, last first.
class vemo_b_kor_game_04_Item : public engine::Component {
 public:
  std::vector<engine::Ref<vemo_b_kor_game_04_Region>> m_Regions;
  engine::Ref<engine::Object> m_Finished;  // the picture as the gallery saves it
  bool m_IsFill = false;                   // every region is coloured
  bool m_IsClickable = false;              // a fill is running
  int m_iPattern = -1;                     // the brush to colour with
  engine::Ref<vemo_b_kor_game_04_p02> master;

  // Colours `region` with the stored brush: a blank region fills 0.05 a frame, a coloured one
  // changes at once. Without a brush, or while that region fills, nothing happens.
  void FillColor(vemo_b_kor_game_04_Region& region);
  void SetColor(int i) { m_iPattern = i; }
  // Takes the last fill back (the region's colour before it, at once).
  void Undo();
  bool CanUndo() const { return !fills_.empty(); }
  bool AnyColoured() const;
  // The brush whose colour most regions have (of two on as many, the one used last); -1: none.
  int MainColor() const;
  // Shows the finished picture in the regions' colours.
  void ShowFinished();
  // Every region blank, nothing to take back, the finished picture hidden.
  void Reset();

 private:
  struct Fill {
    int region;
    int before;  // its brush before the fill; -1: blank
    int brush;
  };
  int IndexOf(const vemo_b_kor_game_04_Region& region) const;
  void UpdateState();
  std::vector<Fill> fills_;
};
