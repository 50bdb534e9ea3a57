/*
 * Keeps one state record per pointer id and turns its samples into handler calls. A press picks
 * the objects that will take the press, click and drag, and these stay fixed until release, while
 * hover and the hit object are worked out again as the pointer moves. Each step updates the record
 * and copies it into the event data before calling handlers, so they see the current state.
 * Targets are found by walking up from the hit object, so a child without a handler passes the
 * event to its parents.
 */
#include "engine/ui/pointer_pipeline.hpp"

#include <map>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/log.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_layout.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui::detail {

namespace {

struct Pointer {
  PointerEventData data;
  // Kept as references across samples; sync_refs copies them into the raw pointers of `data` that
  // handlers read.
  Ref<Object> press, click, drag, enter;
  bool held = false;
  bool eligible_for_click = false;
  bool dragging = false;
};

using Pointers = std::map<int, Pointer>;
const Context::Key kPointers{"ui.pointers"};

// Map entries keep their address when other ids are added, so a Pointer& in use survives a handler
// that brings in a new pointer.
Pointers& pointers() { return Runtime::current().context().get<Pointers>(kPointers); }

template <class I>
bool has_handler(const Object& o) {
  for (const auto& c : o.components())
    if (c->is_active_and_enabled() && dynamic_cast<I*>(c.get())) return true;
  return false;
}

// The first object from `start` up through its parents with a handler of kind I.
template <class I>
Object* handler_object(Object* start) {
  for (Object* o = start; o; o = o->parent())
    if (has_handler<I>(*o)) return o;
  return nullptr;
}

template <class I, class F>
void execute(Object* o, F&& f) {
  if (!o) return;
  const auto comps = o->components();  // handlers may add or remove components
  for (const auto& c : comps) {
    // Checked again at each component's turn, so a handler can disable a later one on the same
    // object and stop its call.
    if (!c->is_active_and_enabled()) continue;
    if (auto* h = dynamic_cast<I*>(c.get())) {
      // A standard exception ends here, so the remaining components still get the event and the
      // caller can finish its own state changes.
      try {
        f(*h);
      } catch (const std::exception& e) {
        log::error("UI event on " + o->name() + ": " + e.what());
      }
    }
  }
}

void fill_hit(Pointer& p, Vec2 pos) {
  const auto hits = raycast(pos);
  p.data.raycast_object = hits.empty() ? nullptr : hits.front().object;
  p.data.event_camera = nullptr;
  if (p.data.raycast_object)
    if (Canvas* c = canvas_of(*p.data.raycast_object)) p.data.event_camera = c->event_camera();
}

void update_hover(Pointer& p, Object* now) {
  Object* enter_now = handler_object<PointerEnterHandler>(now);
  // Both old targets are looked up from the previous object, so this must come before p.enter is
  // replaced.
  Object* exit_target = handler_object<PointerExitHandler>(p.enter.get());
  Object* before = p.enter.get();
  if (before == now) return;
  p.enter = Ref<Object>(now);
  p.data.pointer_enter = now;
  // Compares handler objects, not hit objects: moving between two children of one button resolves
  // to the same handler and sends neither exit nor enter. Exit goes out before enter, and both
  // already see the new pointer_enter.
  if (exit_target && exit_target != handler_object<PointerExitHandler>(now))
    execute<PointerExitHandler>(exit_target, [&](PointerExitHandler& h) { h.on_pointer_exit(p.data); });
  if (enter_now && enter_now != handler_object<PointerEnterHandler>(before))
    execute<PointerEnterHandler>(enter_now, [&](PointerEnterHandler& h) { h.on_pointer_enter(p.data); });
}

void sync_refs(Pointer& p) {
  p.data.pointer_press = p.press.get();
  p.data.pointer_drag = p.drag.get();
  p.data.pointer_enter = p.enter.get();
  p.data.dragging = p.dragging;
}

void on_down(Pointer& p, Vec2 pos) {
  p.data.position = p.data.press_position = pos;
  p.data.delta = {};
  fill_hit(p, pos);
  Object* top = p.data.raycast_object;
  update_hover(p, top);
  // Pressing elsewhere, including on empty space, drops the focus; pressing within the focused
  // selectable keeps it.
  if (handler_object<Selectable>(top) != focused_object()) set_focused_object(nullptr);
  Object* press = handler_object<PointerDownHandler>(top);
  Object* click = handler_object<PointerClickHandler>(top);
  // With no down handler the click object is stored as the pressed one. The down event below still
  // uses `press`, so it is not sent in that case.
  p.press = Ref<Object>(press ? press : click);
  p.click = Ref<Object>(click);
  Object* drag = handler_object<DragHandler>(top);
  if (!drag) drag = handler_object<BeginDragHandler>(top);
  p.drag = Ref<Object>(drag);
  p.held = true;
  p.eligible_for_click = true;
  p.dragging = false;
  sync_refs(p);
  execute<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.on_pointer_down(p.data); });
}

void on_move(Pointer& p, Vec2 pos, bool hover) {
  // Must be taken before the position is overwritten, or the delta would be zero.
  p.data.delta = pos - p.data.position;
  p.data.position = pos;
  if (hover || p.held) {
    fill_hit(p, pos);
    update_hover(p, p.data.raycast_object);
  }
  if (!p.held) return;
  Object* drag = p.drag.get();
  // Distance is measured from the press point, not the last sample, so slow movement adds up. With
  // a threshold of 10, an offset of (6, 8) has length 10 and starts the drag. Without a drag
  // target the press stays eligible for a click however far it moves.
  if (drag && !p.dragging && (pos - p.data.press_position).length() >= static_cast<float>(drag_threshold())) {
    p.dragging = true;
    p.eligible_for_click = false;
    sync_refs(p);
    execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.on_begin_drag(p.data); });
  }
  sync_refs(p);
  // Also runs for the sample that began the drag, so on_begin_drag is followed at once by on_drag.
  if (p.dragging && p.drag) execute<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.on_drag(p.data); });
}

void on_up(Pointer& p, Vec2 pos, bool hover) {
  if (!p.held) return;
  // A release at a new position is first handled as a move, so it can still start or advance a
  // drag.
  if ((pos - p.data.position).length() > 0) on_move(p, pos, hover);
  p.data.position = pos;
  fill_hit(p, pos);
  sync_refs(p);
  Object* press = p.press.get();
  execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.on_pointer_up(p.data); });
  Object* click_now = handler_object<PointerClickHandler>(p.data.raycast_object);
  // A click needs the release to resolve to the same click object as the press. The order is up,
  // click, end drag, and the targets are cleared only afterwards because handlers read them.
  if (p.eligible_for_click && p.click && click_now == p.click.get())
    execute<PointerClickHandler>(click_now, [&](PointerClickHandler& h) { h.on_pointer_click(p.data); });
  if (p.dragging && p.drag) execute<EndDragHandler>(p.drag.get(), [&](EndDragHandler& h) { h.on_end_drag(p.data); });
  p.held = false;
  p.dragging = false;
  p.eligible_for_click = false;
  p.press.reset();
  p.click.reset();
  p.drag.reset();
  if (!hover) update_hover(p, nullptr);  // a finger leaves when it lifts
  sync_refs(p);
}

}  // namespace

void handle_pointer(const input::PointerSample& s) {
  Pointer& p = pointers()[s.pointer_id];
  p.data.pointer_id = s.pointer_id;
  const bool mouse = s.pointer_id < 0;  // a mouse hovers; fingers only count while down
  switch (s.kind) {
    case input::PointerSample::Kind::down:
      // A second down without an up first finishes the old press, so its targets get their up and
      // end-drag events.
      if (p.held) on_up(p, s.position, mouse);
      on_down(p, s.position);
      break;
    case input::PointerSample::Kind::move: on_move(p, s.position, mouse); break;
    case input::PointerSample::Kind::up: on_up(p, s.position, mouse); break;
  }
}

// Forgets all pointers without sending up, exit or end-drag events.
void reset_pointers() { pointers().clear(); }

}  // namespace engine::ui::detail
