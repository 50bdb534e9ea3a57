/*
 * Draws small scenes in the headless world and checks single pixels of the captured frame. A test
 * builds a camera and some objects, calls frame() and compares points picked just inside and just
 * outside the expected edges. Properties are often changed between two captures without a step,
 * since frame() draws the scene as it stands. Further tests cover drawing into a target, the count
 * of drawn frames, a change of screen size, and PNG files, which need no world at all.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/render/line_renderer.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/engine/render/headless_fixture.hpp"

using engine::Object;
using engine::render::SpriteRenderer;
using test_support::HeadlessWorld;
using test_support::near_rgb;
using test_support::Rgba;
using test_support::solid_sprite;

namespace {

// Spawns an object with a sprite of one colour, 1×1 unit at scale 1, which is 135 px square on a
// screen 1080 high.
SpriteRenderer* sprite_at(const char* name, float x, float y, Rgba rgba, int order = 0) {
  Object* o = Object::spawn(name);
  o->transform().position = {x, y, 0};
  auto* sr = o->add_component<SpriteRenderer>();
  sr->sprite = solid_sprite(rgba);
  sr->sorting_order = order;
  return sr;
}

TEST_F(HeadlessWorld, SpritesLandWhereTheCameraPutsThem) {
  make_camera(0, 0, {0, 0, 1, 1});
  // -3 × 135 = -405 from the middle at 960 gives 555. Half the sprite is 67.5 px, so 64 px off is
  // still red and 72 px off is background.
  sprite_at("Red", -3, 0, {255, 0, 0, 255});  // 1×1 unit = 135 px, centred at (555, 540)
  auto img = frame();
  ASSERT_EQ(img.width(), 1920);
  ASSERT_EQ(img.height(), 1080);
  EXPECT_TRUE(near_rgb(img.at(555, 540), {255, 0, 0, 255}));
  EXPECT_TRUE(near_rgb(img.at(555 - 64, 540 + 64), {255, 0, 0, 255}));
  EXPECT_TRUE(near_rgb(img.at(555 - 72, 540), {0, 0, 255, 255}));  // just outside its left edge
  EXPECT_TRUE(near_rgb(img.at(5, 5), {0, 0, 255, 255}));           // background
}

TEST_F(HeadlessWorld, SortingOrderThenDepthDecideWhatIsOnTop) {
  make_camera();
  auto* low = sprite_at("Low", 0, 0, {255, 0, 0, 255}, 1);
  sprite_at("High", 0, 0, {0, 255, 0, 255}, 2);
  EXPECT_TRUE(near_rgb(frame().at(960, 540), {0, 255, 0, 255}));
  // Order 3 now beats 2 although nothing moved, so the order has to be read afresh for the next
  // frame.
  low->sorting_order = 3;
  EXPECT_TRUE(near_rgb(frame().at(960, 540), {255, 0, 0, 255}));
  // Same order: the nearer one (smaller z) is drawn last.
  low->sorting_order = 2;
  // The camera looks from z = -10, so z = 1 is farther than the green sprite at 0 and z = -1 is
  // nearer.
  low->object()->transform().position.z = 1;
  EXPECT_TRUE(near_rgb(frame().at(960, 540), {0, 255, 0, 255}));
  low->object()->transform().position.z = -1;
  EXPECT_TRUE(near_rgb(frame().at(960, 540), {255, 0, 0, 255}));
}

TEST_F(HeadlessWorld, ColourAlphaAndHiddenObjects) {
  make_camera(0, 0, {0, 0, 0, 1});
  auto* sr = sprite_at("White", 0, 0, {255, 255, 255, 255});
  sr->color = {1, 1, 0, 0.5f};
  // Half of 255 over black is 127.5 in red and green; the tint's zero keeps blue at 0.
  EXPECT_TRUE(near_rgb(frame().at(960, 540), {128, 128, 0, 255}));
  sr->object()->set_active(false);
  EXPECT_TRUE(near_rgb(frame().at(960, 540), {0, 0, 0, 255}));
}

TEST_F(HeadlessWorld, TranslucentPixelsBlendOnEveryDrawingPath) {
  make_camera(0, 0, {0, 0, 0, 1});
  sprite_at("Glass", -2, 0, {255, 255, 255, 128});             // untinted: pre-scaled direct blit
  sprite_at("Tinted", 2, 0, {255, 255, 255, 128})->color = {1, 0, 0, 1};  // tinted: renderer path
  auto* turned = sprite_at("Turned", 0, 2, {255, 255, 255, 128});
  turned->object()->transform().rotation.z = 30;                // rotated: renderer path
  auto img = frame();
  // Two units are 270 px. White at alpha 128 over black gives 128 on each path; the red tint
  // leaves only that channel. Screen y grows downwards, so the sprite two units up is at 540 -
  // 270.
  EXPECT_TRUE(near_rgb(img.at(960 - 270, 540), {128, 128, 128, 255}));
  EXPECT_TRUE(near_rgb(img.at(960 + 270, 540), {128, 0, 0, 255}));
  EXPECT_TRUE(near_rgb(img.at(960, 540 - 270), {128, 128, 128, 255}));
}

TEST_F(HeadlessWorld, RotationScaleAndParentsMoveTheSprite) {
  make_camera();
  Object* parent = Object::spawn("Parent");
  parent->transform().position = {2, 0, 0};
  parent->transform().scale = {2, 1, 1};
  auto* child = sprite_at("Child", 0, 0, {255, 255, 255, 255});
  child->object()->set_parent(parent);
  child->object()->transform().position = {1, 0, 0};  // world x = 2 + 2 = 4 → 960 + 540
  // The parent's x scale of 2 stretches the child to 270 × 135 px. From its centre, 130 px
  // sideways and 60 px up are inside; 75 px up is past the 67.5 px half-height.
  auto img = frame();
  EXPECT_TRUE(near_rgb(img.at(1500, 540), {255, 255, 255, 255}));
  EXPECT_TRUE(near_rgb(img.at(1500 + 130, 540), {255, 255, 255, 255}));  // twice as wide
  EXPECT_TRUE(near_rgb(img.at(1500, 540 - 60), {255, 255, 255, 255}));
  EXPECT_TRUE(near_rgb(img.at(1500, 540 - 75), {0, 0, 0, 255}));
  parent->transform().scale = {1, 1, 1};
  // With the parent's scale back at 1, a local x of 2 keeps the centre at world x = 4, pixel 1500.
  // Turning before scaling would leave it wide instead of high, and both checks below would fail.
  child->object()->transform().position = {2, 0, 0};
  child->object()->transform().scale = {2, 1, 1};
  child->object()->transform().rotation.z = 90;  // scaled, then turned: 270 px high, 135 wide
  img = frame();
  EXPECT_TRUE(near_rgb(img.at(1500, 540 - 120), {255, 255, 255, 255}));
  EXPECT_TRUE(near_rgb(img.at(1500 + 100, 540), {0, 0, 0, 255}));
}

TEST_F(HeadlessWorld, LineRendererDrawsBetweenWorldPoints) {
  make_camera();
  auto* line = Object::spawn("Line")->add_component<engine::render::LineRenderer>();
  line->points = {{-2, 0, 0}, {2, 0, 0}};
  line->start_width = line->end_width = 0.1f;
  line->color = {1, 0, 0, 1};
  // The line runs 270 px each way from the middle and is 0.1 × 135 = 13.5 px thick, so 250 px
  // along is on it, while 300 px along and 20 px above are off it.
  auto img = frame();
  EXPECT_TRUE(near_rgb(img.at(960, 540), {255, 0, 0, 255}));
  EXPECT_TRUE(near_rgb(img.at(960 - 250, 540), {255, 0, 0, 255}));
  EXPECT_TRUE(near_rgb(img.at(960, 540 - 20), {0, 0, 0, 255}));
  EXPECT_TRUE(near_rgb(img.at(960 + 300, 540), {0, 0, 0, 255}));
}

TEST_F(HeadlessWorld, CameraRendersIntoATargetThatReadsBackAndEncodes) {
  auto* cam = make_camera(0, 0, {0, 0.5f, 0, 1});
  sprite_at("Red", 0, 0, {255, 0, 0, 255});
  auto target = engine::render::RenderTarget::create(160, 90);
  cam->set_target(target);
  cam->render();
  auto pixels = target->read_pixels();
  ASSERT_EQ(pixels.width(), 160);
  ASSERT_EQ(pixels.height(), 90);
  // 90 px high → 11.25 px per unit: the 1-unit sprite covers the centre only.
  EXPECT_TRUE(near_rgb(pixels.at(80, 45), {255, 0, 0, 255}));
  EXPECT_TRUE(near_rgb(pixels.at(2, 2), {0, 128, 0, 255}));
  // The part starts at (70, 40), so its pixel (10, 5) is pixel (80, 45) of the whole target.
  auto part = target->read_pixels(engine::Rect{70, 40, 20, 10});
  EXPECT_EQ(part.width(), 20);
  EXPECT_TRUE(near_rgb(part.at(10, 5), {255, 0, 0, 255}));

  const auto png = pixels.encode_png();
  ASSERT_GT(png.size(), 8u);
  // A PNG opens with an 8-byte signature whose second byte is the letter P.
  EXPECT_EQ(png[1], 'P');
  auto decoded = engine::render::PixelImage::decode(png);
  ASSERT_TRUE(decoded);
  // PNG is lossless, so the round trip must match exactly, with no tolerance.
  EXPECT_EQ(decoded->data(), pixels.data());

  // A camera with a target leaves the screen alone.
  EXPECT_TRUE(near_rgb(frame().at(960, 540), {0, 0, 0, 255}));
  // Without a target the same camera draws to the screen again.
  cam->set_target(nullptr);
  EXPECT_TRUE(near_rgb(frame().at(960, 540), {255, 0, 0, 255}));
}

TEST_F(HeadlessWorld, HeadlessFramesDrawOnlyWhenPixelsAreWanted) {
  make_camera();
  const auto before = engine::render::frames_drawn();
  // Steps advance the world without drawing; a capture adds exactly one drawn frame.
  step(5);
  EXPECT_EQ(engine::render::frames_drawn(), before);
  frame();
  EXPECT_EQ(engine::render::frames_drawn(), before + 1);
}

TEST_F(HeadlessWorld, ScreenSizeCanChangeHeadless) {
  make_camera();
  // The size changes in the running world without a restart, and the config has to follow it.
  engine::render::set_screen_size(2340, 1080);
  auto img = frame();
  EXPECT_EQ(img.width(), 2340);
  EXPECT_EQ(engine::config().screen_width, 2340);
  EXPECT_FLOAT_EQ(engine::render::screen_size().x, 2340);
}

TEST(PngFile, SavesAndReportsUnwritablePaths) {
  engine::log::set_stderr(false);
  engine::render::PixelImage img(4, 3);
  img.fill({10, 20, 30, 255});
  // The process id in the name keeps test processes that run side by side out of each other's
  // directory.
  const auto dir = std::filesystem::temp_directory_path() / ("tobarin_png_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(img.save_png((dir / "a.png").string()));
  EXPECT_GT(std::filesystem::file_size(dir / "a.png"), 0u);
  // The parent directory does not exist, and saving must report that instead of creating it.
  EXPECT_FALSE(img.save_png((dir / "missing" / "a.png").string()));
  EXPECT_FALSE(engine::render::PixelImage().save_png((dir / "empty.png").string()));
  EXPECT_FALSE(engine::render::PixelImage::decode({1, 2, 3}));
  std::filesystem::remove_all(dir);
}

}  // namespace
