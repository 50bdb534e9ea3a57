#include "audio/caption_layout.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/input/collider2d.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_layout.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

constexpr float kFullWordSize = 66;
constexpr float kSmallestWordSize = 40;
constexpr float kLowestBand = 160;   // one line
constexpr float kTallestBand = 230;  // two lines of full-size words
constexpr float kEdgeGap = 24;       // from the screen's edge

// Whether a component takes the child's touches: a button, anything that answers a tap, a
// press or a drag, a touch area.
bool TakesTouches(const engine::Component& c) {
  if (!c.enabled()) return false;
  return dynamic_cast<const engine::ui::PointerClickHandler*>(&c) || dynamic_cast<const engine::ui::PointerDownHandler*>(&c) ||
         dynamic_cast<const engine::ui::BeginDragHandler*>(&c) || dynamic_cast<const engine::input::Collider2D*>(&c);
}

// The screen rects of what a child can touch now or soon (a button shown but not yet taking taps
// counts: the child looks for it).
std::vector<engine::Rect> TouchTargets() {
  std::vector<engine::Rect> rects;
  engine::Runtime::current().for_each_object([&](engine::Object& o) {
    const auto& components = o.components();
    if (std::none_of(components.begin(), components.end(), [](const auto& c) { return c && TakesTouches(*c); })) return;
    if (auto r = engine::ui::object_screen_rect(o); r && r->w > 0 && r->h > 0) rects.push_back(*r);
  });
  return rects;
}

float Overlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Where the band goes: a screen edge (0 bottom, 1 top) and a sideways shift from the middle.
struct Place {
  float edge;
  float shift;
};

void PutAt(engine::Object& band, const Place& place) {
  auto& r = *band.rect();
  r.anchor_min = {0.5f, place.edge};
  r.anchor_max = {0.5f, place.edge};
  r.pivot = {0.5f, place.edge};
  engine::ui::set_anchored_position(band, {place.shift, place.edge == 0 ? kEdgeGap : -kEdgeGap});
}

// How much of the touch targets the band covers at that place.
float CoveredAt(engine::Object& band, const Place& place, const std::vector<engine::Rect>& targets) {
  PutAt(band, place);
  const auto at = engine::ui::screen_rect(band);
  if (!at) return 0;
  float covered = 0;
  for (const auto& t : targets) covered += Overlap(*at, t);
  return covered;
}

}  // namespace

void FitCaption(engine::Object& band, engine::ui::Text& words) {
  if (!band.rect() || !words.object()->rect()) return;
  // The words' rect is the band's less a fixed margin.
  const float margin = engine::ui::rect_size(band).y - engine::ui::rect_size(*words.object()).y;
  float needed = 0;
  for (words.font_size = kFullWordSize;; words.font_size -= 2) {
    needed = words.preferred_size().y + margin;
    if (needed <= kTallestBand || words.font_size <= kSmallestWordSize) break;
  }
  const float width = engine::ui::rect_size(band).x;
  engine::ui::set_size(band, {width, std::clamp(needed, kLowestBand, kTallestBand)});
}

void PlaceCaption(engine::Object& band, engine::ui::Text& words) {
  if (!band.rect()) return;
  // Wide first, then narrower; the bottom, then the top; from the middle outwards.
  constexpr float kWidths[] = {1300, 1040};
  constexpr float kDesignWidth = 1920, kSideGap = 20, kStep = 30;
  const auto targets = TouchTargets();
  float least = -1, bestWidth = kWidths[0];
  Place best{0, 0};
  for (const float width : kWidths) {
    engine::ui::set_size(band, {width, engine::ui::rect_size(band).y});
    FitCaption(band, words);
    const float reach = (kDesignWidth - width) / 2 - kSideGap;
    for (const float edge : {0.0f, 1.0f}) {
      for (float away = 0; away <= reach; away += kStep) {
        for (const float shift : {away, -away}) {
          const Place place{edge, shift};
          const float covered = CoveredAt(band, place, targets);
          if (least < 0 || covered < least) {
            least = covered;
            best = place;
            bestWidth = width;
          }
          if (least == 0) return;
          if (away == 0) break;
        }
      }
    }
  }
  engine::ui::set_size(band, {bestWidth, engine::ui::rect_size(band).y});
  FitCaption(band, words);
  PutAt(band, best);
}
