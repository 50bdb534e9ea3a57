/*
 * Tries small components on scenes built by hand: lines drawn by dragging, colliders that copy a
 * rectangle's size, a turning wheel and the colours a background gives the camera. Each test
 * spawns bare objects, adds the component, then drags, steps or switches objects and reads the
 * fields back. Some results need frames to pass, while switching a background on or off is checked
 * at once, with no step between.
 */
#include "engine/input/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/ui/image.hpp"
#include "game/box_collider_2d_resize.hpp"
#include "game/collider_set_size.hpp"
#include "game/drag_game_object.hpp"
#include "game/page_band_colour.hpp"
#include "game/wheel_loop.hpp"
#include "game_world.hpp"
#include "mini_game.hpp"

namespace {

using test_support::GameWorld;

class Helpers : public GameWorld {
 protected:
  engine::render::Camera* camera() {
    auto* o = engine::Object::spawn("Main Camera");
    o->set_tag("MainCamera");
    o->transform().position = {0, 0, -10};
    return o->add_component<engine::render::Camera>();
  }
  engine::Object* box(const std::string& name, engine::Vec3 at) {
    auto* o = engine::Object::spawn(name);
    o->transform().position = at;
    o->add_component<engine::input::BoxCollider2D>();
    return o;
  }
  std::vector<engine::render::LineRenderer*> lines() { return rt().find_components<engine::render::LineRenderer>(); }
  // Both ends are JSON, so a test can pass screen points. The two extra frames let the release
  // take effect before anything is counted.
  void drag(engine::Json from, engine::Json to) {
    auto reply = command({{"cmd", "drag"}, {"from", from}, {"to", to}, {"frames", 8}});
    ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
    step(2);
  }
};

// Only Dot_1 has the drag component; Dot_2 is just a collider to land on.
TEST_F(Helpers, ConnectorLinesStayOnAnotherColliderAndGoOverEmptySpace) {
  auto* cam = camera();
  auto* from = box("Dot_1", {-3, 0, 0});
  from->add_component<DragGameObject>();
  box("Dot_2", {3, 0, 0});
  step();
  // The drag command is given screen points, so world positions go through the camera first.
  const auto screen = [&](engine::Vec3 w) {
    const engine::Vec3 s = cam->world_to_screen(w);
    return engine::Json::array({s.x, s.y});
  };
  struct Case {
    const char* what;
    engine::Vec3 to;
    std::size_t lines_after;
  };
  // The counts run on over the three drags: the first leaves one line, the second adds none, and
  // the third makes two.
  for (const Case c : {Case{"onto the other dot", {3, 0, 0}, 1}, Case{"into empty space", {0, 3, 0}, 1},
                       Case{"onto the other dot again", {3, 0, 0}, 2}}) {
    drag(screen({-3, 0, 0}), screen(c.to));
    EXPECT_EQ(lines().size(), c.lines_after) << c.what;
  }
  // Both lines left join the same two dots, so the checks hold whichever comes first.
  auto* line = lines().front();
  EXPECT_EQ(line->position_count(), 2u);
  EXPECT_EQ(line->get_position(0), (engine::Vec3{-3, 0, 0}));
  EXPECT_EQ(line->get_position(1), (engine::Vec3{3, 0, 0})) << "the end snaps to the other dot";
  EXPECT_EQ(line->object()->name(), "Line");
  EXPECT_GE(line->color.a, 0.3f);
}

TEST_F(Helpers, CollidersTakeTheSizeOfTheirRectangleAndTheWheelTurns) {
  // This object runs for three frames without a collider, so the component has to go on looking
  // instead of giving up at its start.
  auto* resized = test_support::ui_child(nullptr, "Late", {0, 0}, {320, 180});
  resized->add_component<BoxCollider2D_Resize>();
  step(3);
  auto* late_box = resized->add_component<engine::input::BoxCollider2D>();
  step(2);
  EXPECT_EQ(late_box->size, (engine::Vec2{320, 180})) << "found once it was added";

  auto* sized = test_support::ui_child(nullptr, "Sized", {0, 0}, {200, 90});
  auto* box2d = sized->add_component<engine::input::BoxCollider2D>();
  // An offset other than zero, so that the check below shows it being cleared.
  box2d->offset = {5, 5};
  sized->add_component<ColliderSetSize>();
  step();
  EXPECT_EQ(box2d->size, (engine::Vec2{200, 90}));
  EXPECT_EQ(box2d->offset, (engine::Vec2{0, 0}));

  auto* wheel = test_support::ui_child(nullptr, "Wheel");
  wheel->add_component<Wheel_Loop>()->wheel_speed = 1;
  // At 60 frames a second, 31 frames are just over half a second, about 186 degrees. One frame is
  // 6 degrees, so the tolerance of 8 allows for one frame more or less.
  step(31);
  EXPECT_NEAR(wheel->transform().rotation.z, 180.0f, 8.0f) << "half a turn in half the period";
  // Another 60 frames are one whole turn, so the angle reads the same again. An angle that only
  // added up would be near 540.
  step(60);
  EXPECT_NEAR(wheel->transform().rotation.z, 180.0f, 8.0f) << "and on from the start each turn";
}

// Pages and stage backgrounds hand the camera colour on: a shown background takes it, a hidden
// one gives back what it found unless a newer one holds it, in either order of the switch.
TEST_F(Helpers, BandColoursFollowTheShownBackground) {
  engine::render::Camera* cam = camera();
  // No two of these share the same red, green and blue, so a colour from the wrong holder cannot
  // pass.
  const engine::Color start{1, 0, 0, 1}, title{0, 1, 0, 1}, game{0, 0, 1, 1}, stage{1, 1, 0, 1};
  cam->background = start;
  auto background = [&](const char* name, engine::Color c, engine::Color ground = {0, 0, 0, 0}) {
    auto* o = engine::Object::spawn(name);
    // Switched off before the component is added, so the camera and colours are filled in by the
    // time the object is first shown.
    o->set_active(false);
    auto* band = o->add_component<PageBandColour>();
    band->camera = engine::Ref<engine::render::Camera>(cam);
    band->colour = c;
    band->ground = ground;
    band->ground_line = ground.a > 0 ? 0.25f : 0;
    return o;
  };
  const engine::Color grass{0, 0.8f, 0, 1};
  engine::Object* page0 = background("BG_0", title, grass);
  engine::Object* page1 = background("BG_1", game);
  engine::Object* choice = background("Choice_BG", stage);
  // Compares exactly, as the colours are handed over unchanged, and leaves alpha out.
  auto is = [&](engine::Color c) { return cam->background.r == c.r && cam->background.g == c.g && cam->background.b == c.b; };
  page0->set_active(true);
  EXPECT_TRUE(is(title));
  EXPECT_EQ(cam->band_ground.g, grass.g) << "the title's ground continues in the bands";
  EXPECT_EQ(cam->band_ground_line, 0.25f);
  page0->set_active(false);  // hidden first, then the next shown
  page1->set_active(true);
  EXPECT_TRUE(is(game));
  EXPECT_EQ(cam->band_ground.a, 0) << "a page without ground has none in its bands";
  choice->set_active(true);
  EXPECT_TRUE(is(stage));
  choice->set_active(false);
  EXPECT_TRUE(is(game)) << "the stage's background gives the page's colour back";
  // The harder order: page1 is hidden while page0 already holds the camera. Page1 was shown after
  // page0 had gone, so what it found was the red start colour; giving that back now would wipe out
  // the title's green.
  page0->set_active(true);  // shown first, then the old one hidden
  page1->set_active(false);
  EXPECT_TRUE(is(title));
  EXPECT_EQ(cam->band_ground.g, grass.g);
}

// A stage background whose picture the game changes: the bands follow the picture shown.
TEST_F(Helpers, BandColoursFollowTheStagePictureShown) {
  engine::render::Camera* cam = camera();
  auto* o = test_support::ui_child(nullptr, "Stage_BG");
  o->set_active(false);
  auto* image = o->add_component<engine::ui::Image>();
  // The sprite has a path and no image data, which is enough because pictures are told apart by
  // path.
  auto stage_picture = [](const char* path) {
    auto sprite = std::make_shared<engine::render::Sprite>();
    sprite->path = path;
    return sprite;
  };
  image->sprite = stage_picture("Game/g/bg_0.png");
  auto* band = o->add_component<PageBandColour>();
  band->camera = engine::Ref<engine::render::Camera>(cam);
  band->picture = engine::Ref<engine::ui::Image>(image);
  // The four lists go together by index and need equal lengths: bg_1.png is entry 1, so it takes
  // the yellow colour, the brown ground and the line at 0.35.
  band->pictures = {"Game/g/bg_0.png", "Game/g/bg_1.png"};
  band->colours = {{0, 0, 1, 1}, {1, 1, 0, 1}};
  band->grounds = {{0, 1, 0, 1}, {0.5f, 0.3f, 0, 1}};
  band->ground_lines = {0.25f, 0.35f};
  o->set_active(true);
  EXPECT_EQ(cam->background.b, 1) << "the first stage's sky";
  EXPECT_EQ(cam->band_ground_line, 0.25f);
  image->sprite = stage_picture("Game/g/bg_1.png");
  // The new picture is picked up on a frame, not when the sprite is assigned. Red goes from 0 to 1
  // between the two entries, so the check cannot pass on the old colour.
  step();
  EXPECT_EQ(cam->background.r, 1) << "the next stage's sky";
  EXPECT_EQ(cam->band_ground.r, 0.5f);
  EXPECT_EQ(cam->band_ground_line, 0.35f);
}

}  // namespace
