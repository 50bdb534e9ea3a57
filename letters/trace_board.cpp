/*
 * Collects one drag as a list of positions, from the press point to the release point, and passes
 * it on before emptying it.
 */
#include "letters/trace_board.hpp"

#include "letters/letter_trace_play.hpp"

void TraceBoard::on_begin_drag(const engine::ui::PointerEventData& e) {
  path_ = {e.press_position, e.position};
}

void TraceBoard::on_drag(const engine::ui::PointerEventData& e) { path_.push_back(e.position); }

void TraceBoard::on_end_drag(const engine::ui::PointerEventData& e) {
  path_.push_back(e.position);
  if (play) play->OnTrace(path_);
  path_.clear();
}
