#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "letters/letters_controller.hpp"
#include "letters/tile_pages.hpp"
#include "letters/stroke_trace.hpp"

// Trace: the child picks a letter, which is drawn large with numbered starts and arrows; each
// stroke traced in order within reach of its path fills in, one that strays or comes in the
// wrong order or way is refused gently; the whole letter traced is praised and said.
class LetterTracePlay : public engine::Component {
 public:
  engine::Ref<Letters_Controller> controller;
  engine::Ref<engine::Object> picker;  // the letter tiles and their page arrows
  std::vector<engine::Ref<engine::Object>> pages;
  engine::Ref<engine::Object> prevBtn;
  engine::Ref<engine::Object> nextBtn;
  engine::Ref<engine::Object> board;       // the letter's square; its rect maps the strokes
  std::vector<engine::Ref<engine::Object>> strokes;  // "Stroke_1".. with "Ink", "Start", "End"
  engine::Ref<engine::Object> traceDone;
  letters::TraceRules rules;

  void Choose(int letter);
  void BackToPicker();
  void NextPage();
  void PrevPage();
  // A finger's path over the board, in screen pixels.
  void OnTrace(const std::vector<engine::Vec2>& screenPath);

  int Letter() const { return letter_; }
  int NextStroke() const { return static_cast<int>(next_); }

 protected:
  void on_enable() override;

 private:
  void TurnTo(int page);
  void PlaceStrokes();
  void RaiseNextStroke();
  engine::Vec2 BoxToBoard(engine::Vec2 p) const;
  std::optional<engine::Vec2> ScreenToBox(engine::Vec2 screen) const;
  letters::TilePages pages_;
  int letter_ = -1;
  std::size_t next_ = 0;
};
