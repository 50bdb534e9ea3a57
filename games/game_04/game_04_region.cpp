/*
 * Paints one region and its twin in the finished picture, and passes touches to the item on the
 * parent object. The item decides whether a touch counts and then calls Paint, which fills step by
 * step or at once.
 */
#include "games/game_04/game_04_region.hpp"

#include "engine/core/object.hpp"
#include "game/motion_helpers.hpp"
#include "games/game_04/game_04_item.hpp"

namespace {
constexpr const char* kFill = "FillRoutine";
constexpr float kFillStep = 0.05f;
constexpr engine::Color kNone{1, 1, 1, 0};
}  // namespace

void vemo_b_kor_game_04_Region::ShowColour(engine::Color colour, float fill) {
  if (m_Image) {
    m_Image->color = colour;
    m_Image->fill_amount = fill;
  }
  if (m_Finished) m_Finished->color = colour;
}

void vemo_b_kor_game_04_Region::Paint(int brush, engine::Color colour, bool animate, std::function<void()> done) {
  // Stops an earlier fill first, so that its callback cannot mark the new one as finished.
  stop_routine(kFill);
  m_iColor = brush;
  if (!animate) {
    filling_ = false;
    ShowColour(colour, 1);
    if (done) done();
    return;
  }
  // The finished twin gets its full colour now, while the image grows from 0 to 1 in steps of
  // 0.05, about twenty of them.
  ShowColour(colour, 0);
  filling_ = true;
  start_routine(kFill, FillImage(m_Image, kFillStep, [this, done = std::move(done)] {
    filling_ = false;
    if (done) done();
  }));
}

void vemo_b_kor_game_04_Region::Clear() {
  stop_routine(kFill);
  filling_ = false;
  m_iColor = -1;
  ShowColour(kNone, 0);
}

void vemo_b_kor_game_04_Region::on_pointer_down(const engine::ui::PointerEventData&) {
  // Only the direct parent is searched, so a region must sit right under its item.
  engine::Object* parent = object()->parent();
  if (auto* item = parent ? parent->get_component<vemo_b_kor_game_04_Item>() : nullptr) item->FillColor(*this);
}
