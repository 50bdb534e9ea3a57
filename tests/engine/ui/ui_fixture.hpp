/*
 * These are shared helpers for UI tests: a component that logs the pointer notifications it
 * receives, and a fixture that builds canvases, images and buttons and sends taps and drags. A
 * test usually makes a canvas first and passes it, or the object of an image it made, as the
 * parent of the next element. Input goes as JSON text through the fixture's command() call, whose
 * reply is handed back to the test.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_layout.hpp"
#include "tests/engine/render/headless_fixture.hpp"

namespace test_support {

// Records every pointer notification it gets, with the pointer position.
class PointerRecorder : public engine::Component,
                        public engine::ui::PointerDownHandler,
                        public engine::ui::PointerUpHandler,
                        public engine::ui::PointerClickHandler,
                        public engine::ui::PointerEnterHandler,
                        public engine::ui::PointerExitHandler,
                        public engine::ui::BeginDragHandler,
                        public engine::ui::DragHandler,
                        public engine::ui::EndDragHandler {
 public:
  // The two lists run in parallel: note() appends to both, so positions[i] is where the pointer
  // was at events[i]. Clear them together, or the indexes no longer match.
  std::vector<std::string> events;
  std::vector<engine::Vec2> positions;
  void on_pointer_down(const engine::ui::PointerEventData& e) override { note("down", e); }
  void on_pointer_up(const engine::ui::PointerEventData& e) override { note("up", e); }
  void on_pointer_click(const engine::ui::PointerEventData& e) override { note("click", e); }
  void on_pointer_enter(const engine::ui::PointerEventData& e) override { note("enter", e); }
  void on_pointer_exit(const engine::ui::PointerEventData& e) override { note("exit", e); }
  void on_begin_drag(const engine::ui::PointerEventData& e) override { note("begin", e); }
  void on_drag(const engine::ui::PointerEventData& e) override { note("drag", e); }
  void on_end_drag(const engine::ui::PointerEventData& e) override { note("end", e); }
  // Kinds are compared as whole strings, so they must be spelt as the handlers pass them to
  // note(): a drag gives "begin", "drag" and "end".
  int count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : events) n += e == kind ? 1 : 0;
    return n;
  }

 private:
  void note(const char* kind, const engine::ui::PointerEventData& e) {
    events.emplace_back(kind);
    positions.push_back(e.position);
  }
};

class UiWorld : public HeadlessWorld {
 protected:
  // An overlay canvas scaled from 1920×1080, matched to the width (0) or height (1).
  engine::Object* make_canvas(float match = 0, engine::ui::RenderMode mode = engine::ui::RenderMode::screen_space_overlay,
                              engine::render::Camera* camera = nullptr) {
    engine::Object* o = engine::Object::spawn("Canvas");
    o->set_layer(5);
    auto* c = o->add_component<engine::ui::Canvas>();
    c->render_mode = mode;
    // With the default overlay mode the camera stays null; a camera canvas needs both the mode and
    // a camera passed in.
    c->world_camera = engine::Ref<engine::render::Camera>(camera);
    o->add_component<engine::ui::CanvasScaler>()->match_width_or_height = match;
    return o;
  }
  // A coloured image centred at `pos` (canvas units from the parent's centre).
  engine::ui::Image* make_image(const char* name, engine::Object* parent, engine::Vec2 pos, engine::Vec2 size,
                                engine::Color colour = {1, 1, 1, 1}) {
    engine::Object* o = engine::Object::spawn(name, parent);
    // The object's whole rect is replaced, so the anchors and the pivot are the defaults of
    // RectTransform; a test that wants stretching sets the anchors afterwards.
    engine::RectTransform rt;
    rt.anchored_position = pos;
    rt.size_delta = size;
    o->rect() = rt;
    auto* img = o->add_component<engine::ui::Image>();
    img->color = colour;
    return img;
  }
  engine::ui::Button* make_button(const char* name, engine::Object* parent, engine::Vec2 pos, engine::Vec2 size, int* clicks) {
    auto* img = make_image(name, parent, pos, size);
    auto* b = img->object()->add_component<engine::ui::Button>();
    // The listener keeps the pointer itself, so the counter must outlive any click on the button.
    // Null adds no listener, for tests that only look at the button.
    if (clicks) b->add_listener([clicks] { ++*clicks; });
    return b;
  }
  engine::Json tap(float x, float y) {
    return command("{\"cmd\":\"tap\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}");
  }
  // The start and end points are sent as two-number arrays, and `frames` is how many frames the
  // drag is spread over.
  engine::Json drag(engine::Vec2 a, engine::Vec2 b, int frames = 10) {
    return command("{\"cmd\":\"drag\",\"from\":[" + std::to_string(a.x) + "," + std::to_string(a.y) + "],\"to\":[" +
                   std::to_string(b.x) + "," + std::to_string(b.y) + "],\"frames\":" + std::to_string(frames) + "}");
  }
};

}  // namespace test_support
