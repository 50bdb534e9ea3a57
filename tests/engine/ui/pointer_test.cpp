/*
 * Sends taps, drags, keys and text commands through the input path and checks which element or
 * collider reacts. The tests lay out elements around the centre of a 1920 x 1080 screen, act at
 * screen pixels and then read click counters, recorded pointer events or JSON replies. An action
 * is finished when its helper returns, so results are checked directly after it. Where a test sets
 * a drag threshold, it does so before the drag it should affect.
 */
#include <gtest/gtest.h>

#include "engine/input/collider2d.hpp"
#include "engine/input/input.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/slider.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using engine::Object;
using engine::Vec2;
using test_support::PointerRecorder;
using test_support::UiWorld;

namespace {

// Counts the three mouse callbacks separately, so a test can tell a bare press from one released
// over the same collider.
class PressRecorder : public engine::Component, public engine::input::ColliderPointerHandler {
 public:
  int downs = 0, ups = 0, as_button = 0;
  void on_mouse_down() override { ++downs; }
  void on_mouse_up() override { ++ups; }
  void on_mouse_up_as_button() override { ++as_button; }
};

TEST_F(UiWorld, TopmostElementTakesTheTap) {
  Object* canvas = make_canvas();
  int below = 0, above = 0;
  // On screen this button covers x 810 to 1110 and the next one 910 to 1210, so 1000 lies in both
  // and 850 only in the first.
  make_button("Below", canvas, {0, 0}, {300, 300}, &below);
  make_button("Above", canvas, {100, 0}, {300, 300}, &above);  // later sibling, drawn over
  EXPECT_TRUE(tap(1000, 540)["ok"].get<bool>());  // where both overlap
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  tap(850, 540);  // only the lower one
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);
  tap(100, 100);  // nothing there: nothing happens
  // The sum is unchanged from the two earlier taps, so the tap on empty screen reached neither
  // button.
  EXPECT_EQ(below + above, 2);
  EXPECT_FALSE(engine::ui::is_ui_hit({100, 100}));
  EXPECT_TRUE(engine::ui::is_ui_hit({1000, 540}));
}

TEST_F(UiWorld, LaterCanvasOrHigherSortingOrderIsInFront) {
  Object* first = make_canvas();
  Object* second = make_canvas();
  int a = 0, b = 0;
  make_button("A", first, {0, 0}, {200, 200}, &a);
  make_button("B", second, {0, 0}, {200, 200}, &b);
  tap(960, 540);
  EXPECT_EQ(b, 1);
  // With equal orders the later canvas won; a higher order must beat that.
  first->get_component<engine::ui::Canvas>()->sorting_order = 5;
  tap(960, 540);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST_F(UiWorld, UiInFrontBlocksCollidersBehind) {
  make_camera();
  Object* thing = Object::spawn("Thing");
  // A 2 x 2 box at the world origin, which the camera shows at the screen centre, right behind the
  // cover.
  thing->add_component<engine::input::BoxCollider2D>()->size = {2, 2};
  auto* presses = thing->add_component<PressRecorder>();
  Object* canvas = make_canvas();
  auto* cover = make_image("Cover", canvas, {0, 0}, {400, 400});

  tap(960, 540);
  EXPECT_EQ(presses->downs, 0);
  cover->raycast_target = false;  // a picture that lets touches through
  tap(960, 540);
  EXPECT_EQ(presses->downs, 1);
  EXPECT_EQ(presses->ups, 1);
  EXPECT_EQ(presses->as_button, 1);
  // With the cover gone only the collider could take the tap, so the unchanged count is due to its
  // being disabled.
  cover->object()->set_active(false);
  thing->get_component<engine::input::BoxCollider2D>()->set_enabled(false);
  tap(960, 540);
  EXPECT_EQ(presses->downs, 1);  // disabled collider: no press
}

TEST_F(UiWorld, ShortMoveIsAClickLongMoveIsADrag) {
  engine::Object::spawn("EventSystem")->add_component<engine::ui::EventSystem>()->pixel_drag_threshold = 10;
  Object* canvas = make_canvas();
  auto* img = make_image("Card", canvas, {0, 0}, {600, 600});
  auto* rec = img->object()->add_component<PointerRecorder>();

  // A gesture below the threshold still counts as a click, although the finger has moved.
  drag({960, 540}, {966, 540}, 3);  // 6 px: under the threshold
  EXPECT_EQ(rec->count("click"), 1);
  EXPECT_EQ(rec->count("begin"), 0);
  EXPECT_EQ(rec->count("drag"), 0);

  // Both lists are cleared together because an event and its position share an index.
  rec->events.clear();
  rec->positions.clear();
  // Four steps of (50, 25): the first already goes about 56 pixels, beyond the threshold of 10, so
  // the drag begins at (1010, 565).
  drag({960, 540}, {1160, 640}, 4);
  EXPECT_EQ(rec->count("down"), 1);
  EXPECT_EQ(rec->count("begin"), 1);
  EXPECT_EQ(rec->count("end"), 1);
  // A gesture that became a drag must not end in a click as well, even though it was released over
  // the same card.
  EXPECT_EQ(rec->count("click"), 0);
  EXPECT_GE(rec->count("drag"), 3);
  // Positions: begin after the first step, the last drag and the end at the target.
  std::size_t begin = 0, end = 0;
  for (std::size_t i = 0; i < rec->events.size(); ++i) {
    if (rec->events[i] == "begin") begin = i;
    if (rec->events[i] == "end") end = i;
  }
  EXPECT_EQ(rec->positions[begin], (Vec2{1010, 565}));
  EXPECT_EQ(rec->positions[end], (Vec2{1160, 640}));
  EXPECT_LT(begin, end);
  EXPECT_EQ(rec->events.front(), "enter");  // a finger enters when it comes down
  EXPECT_EQ(rec->events.back(), "exit");    // and leaves when it lifts
}

TEST_F(UiWorld, DragThresholdComesFromTheEventSystem) {
  auto* es = engine::Object::spawn("EventSystem")->add_component<engine::ui::EventSystem>();
  // Chosen between the two drags below: 50 pixels stay a click, 70 pixels start a drag.
  es->pixel_drag_threshold = 62;
  Object* canvas = make_canvas();
  auto* rec = make_image("Card", canvas, {0, 0}, {600, 600})->object()->add_component<PointerRecorder>();
  drag({960, 540}, {1010, 540}, 5);
  EXPECT_EQ(rec->count("begin"), 0);
  EXPECT_EQ(rec->count("click"), 1);
  drag({960, 540}, {1030, 540}, 5);
  EXPECT_EQ(rec->count("begin"), 1);
}

TEST_F(UiWorld, EventsBubbleToTheParentThatHandlesThem) {
  Object* canvas = make_canvas();
  int clicks = 0;
  auto* button = make_button("Button", canvas, {0, 0}, {300, 100}, &clicks);
  // The label is hit first but has no click handler, so the click has to travel up to the button.
  make_image("Label", button->object(), {0, 0}, {200, 60});  // child drawn over its button
  tap(960, 540);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(engine::ui::focused_object(), button->object());  // the pressed button has the focus
  // A tap on empty screen takes the focus away again.
  tap(100, 100);
  EXPECT_EQ(engine::ui::focused_object(), nullptr);
}

TEST_F(UiWorld, NonInteractableButtonIgnoresTaps) {
  Object* canvas = make_canvas();
  int clicks = 0;
  auto* button = make_button("Button", canvas, {0, 0}, {300, 100}, &clicks);
  // First the button's own switch is tested, then that of a group on a parent; either one alone is
  // enough to stop the click.
  button->set_interactable(false);
  tap(960, 540);
  EXPECT_EQ(clicks, 0);
  button->set_interactable(true);
  auto* group = canvas->add_component<engine::ui::CanvasGroup>();
  group->interactable = false;
  tap(960, 540);
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  tap(960, 540);
  EXPECT_EQ(clicks, 1);
  // Unlike interactable, which only stops the reaction, this takes the elements below the group
  // out of the hit test altogether.
  group->blocks_raycasts = false;
  EXPECT_FALSE(engine::ui::is_ui_hit({960, 540}));
}

TEST_F(UiWorld, ReleaseAwayFromTheButtonIsNoClick) {
  Object* canvas = make_canvas();
  int clicks = 0;
  make_button("Button", canvas, {0, 0}, {100, 100}, &clicks);
  // The drag covers 440 pixels, so with this threshold it stays a plain press and release, and
  // only the release point, outside the button's 910 to 1010, can prevent the click.
  engine::Object::spawn("EventSystem")->add_component<engine::ui::EventSystem>()->pixel_drag_threshold = 1000;
  drag({960, 540}, {1400, 540}, 3);  // no drag handler: just pressed and released elsewhere
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiWorld, SliderFollowsTheDrag) {
  Object* canvas = make_canvas();
  auto* back = make_image("Seek", canvas, {0, 0}, {1000, 40});
  auto* slider = back->object()->add_component<engine::ui::Slider>();
  auto* fill = make_image("Fill", back->object(), {0, 0}, {0, 0});
  // The fill starts with no width at the left edge; the slider widens it by moving the right
  // anchor to its value.
  fill->object()->rect()->anchor_min = {0, 0};
  fill->object()->rect()->anchor_max = {0, 1};
  // The slider must know its fill before the drag, since the check below reads the anchor it
  // moves.
  slider->fill_rect = engine::Ref<Object>(fill->object());
  std::vector<float> seen;
  slider->add_listener([&](float v) { seen.push_back(v); });
  auto* rec = back->object()->add_component<PointerRecorder>();  // the seek bar's own handlers

  // The bar covers x 460 to 1460, so the end of the drag gives (1210 - 460) / 1000 = 0.75.
  drag({560, 540}, {1210, 540}, 5);  // left edge (x = 460) + 750 of 1000
  EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
  EXPECT_NEAR(fill->object()->rect()->anchor_max.x, 0.75f, 1e-3f);
  EXPECT_FALSE(seen.empty());
  EXPECT_GE(rec->count("drag"), 1);  // components beside the slider hear the drag too
  EXPECT_EQ(rec->count("up"), 1);
  // 100 lies left of the bar's edge at 460 and would give a negative value without the clamp.
  drag({1210, 540}, {100, 540}, 5);  // past the end: clamped
  EXPECT_FLOAT_EQ(slider->value(), 0);
  slider->set_interactable(false);
  // On an active slider this tap at the middle would set 0.5.
  tap(960, 540);
  EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(UiWorld, AlphaHitTestLetsTransparentPixelsThrough) {
  Object* canvas = make_canvas();
  int behind = 0, mask = 0;
  make_button("Behind", canvas, {0, 0}, {400, 200}, &behind);
  auto* top = make_button("Masked", canvas, {0, 0}, {400, 200}, &mask);
  engine::render::PixelImage half(4, 2);  // left half opaque, right half clear
  // Clear pixels keep white as their colour, so only alpha can decide the hit.
  half.fill({255, 255, 255, 0});
  half.set(0, 0, {255, 255, 255, 255});
  half.set(1, 0, {255, 255, 255, 255});
  half.set(0, 1, {255, 255, 255, 255});
  half.set(1, 1, {255, 255, 255, 255});
  auto* img = top->get_component<engine::ui::Image>();
  // The 4 x 2 pixels are stretched over 400 x 200, so one column is 100 screen pixels wide and the
  // button starts at x 760.
  img->sprite = engine::render::Sprite::from_texture(engine::render::Texture::from_image(half));
  img->alpha_hit_test_minimum_threshold = 0.5f;
  // (1100 - 760) / 100 = 3.4 falls in the clear column 3, so the tap goes through to the button
  // behind.
  tap(1100, 540);
  EXPECT_EQ(behind, 1);
  EXPECT_EQ(mask, 0);
  // (820 - 760) / 100 = 0.6 falls in the opaque column 0, which is above the threshold of 0.5.
  tap(820, 540);
  EXPECT_EQ(mask, 1);
}

TEST_F(UiWorld, FindReportsScreenRectsAndTapAimsAtThem) {
  make_camera();
  Object* canvas = make_canvas();
  int clicks = 0;
  make_button("Play_Btn", canvas, {-300, 200}, {200, 100}, &clicks);
  Object* world = Object::spawn("Sprite");
  world->transform().position = {2, 1, 0};
  world->add_component<engine::render::SpriteRenderer>()->sprite = test_support::solid_sprite({9, 9, 9, 255});

  auto found = command(R"({"cmd":"find","path":"Canvas/Play_Btn"})");
  ASSERT_TRUE(found["ok"].get<bool>()) << found.dump();
  const auto rect = found["objects"][0]["rect"];
  // The centre is (960 - 300, 540 - 200) = (660, 340), and half of 200 x 100 off that gives (560,
  // 290).
  EXPECT_EQ(rect, engine::Json::array({560.0, 290.0, 200.0, 100.0}));
  found = command(R"({"cmd":"find","path":"Sprite"})");
  const auto srect = found["objects"][0]["rect"];
  // A world unit is 135 pixels here and the sprite is one unit wide: two units right of the
  // centre, less half the sprite, gives 1162.5.
  EXPECT_NEAR(srect[0].get<float>(), 960 + 2 * 135 - 67.5, 0.01);
  EXPECT_NEAR(srect[1].get<float>(), 540 - 135 - 67.5, 0.01);
  EXPECT_NEAR(srect[2].get<float>(), 135, 0.01);

  // The path may hold a wildcard for the parent; the tap then aims at the rect of the object it
  // finds.
  EXPECT_TRUE(command(R"({"cmd":"tap","path":"*/Play_Btn"})")["ok"].get<bool>());
  EXPECT_EQ(clicks, 1);
  auto missing = command(R"({"cmd":"tap","path":"Nope"})");
  EXPECT_FALSE(missing["ok"].get<bool>());
  // The object exists but draws nothing, so the error has to be about its rect and not about an
  // unknown path.
  Object::spawn("Empty");
  auto norect = command(R"({"cmd":"tap","path":"Empty"})");
  EXPECT_FALSE(norect["ok"].get<bool>());
  EXPECT_NE(norect["error"].get<std::string>().find("no screen rect"), std::string::npos);
  // Incomplete or malformed commands are refused with ok false: a tap without a target, and a drag
  // to a point of three numbers.
  EXPECT_FALSE(command(R"({"cmd":"tap"})")["ok"].get<bool>());
  EXPECT_FALSE(command(R"({"cmd":"drag","from":"Canvas/Play_Btn","to":[1,2,3]})")["ok"].get<bool>());
}

class KeyWatcher : public engine::Component {
 public:
  int backs = 0;
  // Adds one for each frame that sees the key go down, so a press reported in two frames would
  // count twice.
  void update() override { backs += engine::input::key_went_down(engine::input::Key::back) ? 1 : 0; }
};

TEST_F(UiWorld, KeyCommandPressesOnceThroughTheInputPhase) {
  auto* w = Object::spawn("Watcher")->add_component<KeyWatcher>();
  // Lets the watcher take part in a frame before the key arrives.
  step();
  EXPECT_TRUE(command(R"({"cmd":"key","key":"escape"})")["ok"].get<bool>());
  EXPECT_EQ(w->backs, 1);
  // The command also releases the key, so nothing stays held once it has returned.
  EXPECT_FALSE(engine::input::key_held(engine::input::Key::back));
  EXPECT_FALSE(command(R"({"cmd":"key","key":"hyper"})")["ok"].get<bool>());
}

}  // namespace
