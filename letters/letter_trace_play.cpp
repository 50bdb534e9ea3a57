/*
 * Runs letter tracing in two states: the picker, with letter_ at -1, and the board, with a chosen
 * letter and next_ counting the strokes already inked. Choose sets up the stroke objects from the
 * controller's letter data. Each OnTrace then turns one finger path into the data's box
 * coordinates, lets judge_trace rule on it and, on success, inks the stroke and advances next_.
 * Enabling the component goes back to the picker, so a half-traced letter is not resumed.
 */
#include "letters/letter_trace_play.hpp"

#include <algorithm>
#include <string>

#include "core/letter_progress.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_layout.hpp"
#include "letters/letter_names.hpp"

namespace {

// File names count strokes from 1, so n = 0 with kind "ink" asks for stroke_<id>_1_ink.png. A
// picture that fails to load is logged and returned as null.
std::shared_ptr<engine::render::Sprite> stroke_sprite(const std::string& id, std::size_t n, const char* kind) {
  const std::string path = "Art/Letters/stroke_" + id + "_" + std::to_string(n + 1) + "_" + kind + ".png";
  auto sprite = engine::Runtime::current().resources().load<engine::render::Sprite>(path);
  if (!sprite) engine::log::error("no stroke picture " + path);
  return sprite;
}

void set_picture(engine::Object* o, std::shared_ptr<engine::render::Sprite> sprite) {
  if (!o) return;
  if (auto* image = o->get_component<engine::ui::Image>()) image->set_sprite(std::move(sprite));
}

}  // namespace

void LetterTracePlay::on_enable() { BackToPicker(); }

void LetterTracePlay::TurnTo(int page) {
  if (pages_.Show(page, pages, prevBtn.get(), nextBtn.get()) && controller) controller->Effect("touch");
}

void LetterTracePlay::NextPage() { TurnTo(pages_.page + 1); }

void LetterTracePlay::PrevPage() { TurnTo(pages_.page - 1); }

void LetterTracePlay::BackToPicker() {
  // With letter_ at -1, OnTrace ignores finger paths until Choose sets a letter again.
  letter_ = -1;
  next_ = 0;
  if (board) board->set_active(false);
  if (picker) picker->set_active(true);
  // Shows the current page again; the result is not used, so unlike TurnTo this makes no touch
  // sound.
  pages_.Show(pages_.page, pages, prevBtn.get(), nextBtn.get());
}

// An index outside the loaded letters changes nothing. letter_ and next_ must be set before
// PlaceStrokes, which picks the letter by the first and orders the strokes by the second.
void LetterTracePlay::Choose(int letter) {
  if (!controller || letter < 0 || static_cast<std::size_t>(letter) >= controller->Data().letters.size()) return;
  letter_ = letter;
  next_ = 0;
  if (picker) picker->set_active(false);
  if (board) board->set_active(true);
  PlaceStrokes();
  controller->Say("Nar_TraceStart");
}

// Stroke data has its origin at the top left with y down, hence the minus on y. With pic.size 100,
// inset 10, pic.box 80, a data box of 200 and a board 300 wide, s is 3: (0, 0) maps to (-120, 120)
// and (100, 100) to the centre (0, 0). The board's width sets the scale for both axes.
engine::Vec2 LetterTracePlay::BoxToBoard(engine::Vec2 p) const {
  // Board units: its rect's own, centre origin, y up; the picture fills the rect.
  const engine::Vec2 size = engine::ui::rect_size(*board);
  const auto& pic = letters::kStrokePicture;
  const float box = controller->Data().box;
  const float s = size.x / pic.size;
  return {(pic.inset + p.x * pic.box / box - pic.size / 2) * s, -(pic.inset + p.y * pic.box / box - pic.size / 2) * s};
}

// Undoes BoxToBoard step by step, so a change to one needs the same change in the other. The
// result is empty when the screen point cannot be brought into the board's space.
std::optional<engine::Vec2> LetterTracePlay::ScreenToBox(engine::Vec2 screen) const {
  const auto local = engine::ui::screen_to_local(*board, screen);
  if (!local) return std::nullopt;
  const engine::Vec2 size = engine::ui::rect_size(*board);
  const auto& pic = letters::kStrokePicture;
  const float box = controller->Data().box;
  const float s = size.x / pic.size;
  return engine::Vec2{(local->x / s + pic.size / 2 - pic.inset) * box / pic.box,
                      (-local->y / s + pic.size / 2 - pic.inset) * box / pic.box};
}

void LetterTracePlay::PlaceStrokes() {
  const letters::LetterInfo& info = controller->Data().letters[static_cast<std::size_t>(letter_)];
  for (std::size_t k = 0; k < strokes.size(); ++k) {
    engine::Object* stroke = strokes[k].get();
    if (!stroke) continue;
    // One set of stroke objects serves each letter in turn, so those beyond this letter's stroke
    // count are switched off.
    const bool used = k < info.strokes.size();
    stroke->set_active(used);
    if (!used) continue;
    set_picture(stroke, stroke_sprite(info.id, k, "guide"));
    engine::Object* ink = stroke->find_child("Ink");
    set_picture(ink, stroke_sprite(info.id, k, "ink"));
    // Ink stays hidden until OnTrace accepts the stroke; this also removes what an earlier letter
    // left showing.
    if (ink) ink->set_active(false);
    if (engine::Object* start = stroke->find_child("Start")) {
      start->set_active(true);
      engine::ui::set_anchored_position(*start, BoxToBoard(info.strokes[k].front()));
    }
    if (engine::Object* end = stroke->find_child("End"))
      engine::ui::set_anchored_position(*end, BoxToBoard(info.strokes[k].back()));
  }
  if (traceDone) traceDone->set_active(false);
  RaiseNextStroke();
}

// With four strokes and next_ at 1 the loop raises 3, 2 and then 1, which ends on top. The test
// runs before the decrement, so the unsigned k stops at next_ and does not wrap, even when next_
// is 0.
void LetterTracePlay::RaiseNextStroke() {
  // Strokes may start where another does (ㄹ's third and fourth): of the strokes still to come, a
  // lower number is drawn over a higher one, the next one on top.
  for (std::size_t k = strokes.size(); k-- > next_;)
    if (strokes[k]) strokes[k]->set_as_last_sibling();
}

void LetterTracePlay::OnTrace(const std::vector<engine::Vec2>& screenPath) {
  if (!controller || letter_ < 0 || !board) return;
  const letters::LetterInfo& info = controller->Data().letters[static_cast<std::size_t>(letter_)];
  // After the last stroke next_ equals the stroke count, and further paths over the finished
  // letter are ignored.
  if (next_ >= info.strokes.size()) return;
  letters::Path finger;
  // Points that cannot be mapped are left out, so the judged path may be shorter than the one
  // received.
  for (const engine::Vec2 p : screenPath)
    if (auto at = ScreenToBox(p)) finger.push_back(*at);
  const letters::TraceResult result = letters::judge_trace(info.strokes, next_, finger, rules);
  engine::log::info("trace " + info.jamo + " stroke " + std::to_string(next_ + 1) + ": " +
                    std::string(letters::to_string(result)));
  if (result != letters::TraceResult::traced) {
    // The stroke stays as it was; a finger in the wrong order or way hears how to go on.
    controller->Effect("fail");
    if (result == letters::TraceResult::wrong_stroke || result == letters::TraceResult::reversed)
      controller->Say("Nar_TraceAgain");
    return;
  }
  engine::Object* stroke = strokes[next_].get();
  if (engine::Object* ink = stroke ? stroke->find_child("Ink") : nullptr) ink->set_active(true);
  if (engine::Object* start = stroke ? stroke->find_child("Start") : nullptr) start->set_active(false);
  // next_ moves on first, so that RaiseNextStroke puts the coming stroke on top and not the one
  // just inked.
  ++next_;
  RaiseNextStroke();
  if (next_ < info.strokes.size()) {
    controller->Effect("collect");
    return;
  }
  if (traceDone) traceDone->set_active(true);
  controller->Effect("collect");
  controller->Say("Letter_" + info.id);
  // Reached once per completed letter: later paths return early until Choose sets next_ back to 0.
  letter_progress::Count(letter_progress::Play::traced, static_cast<std::size_t>(letter_));
}
