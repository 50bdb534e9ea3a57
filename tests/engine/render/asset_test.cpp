/*
 * Checks how sprites are loaded from pictures and JSON descriptions, named in scene data and drawn
 * in a headless frame. SpriteAssets writes a small two-coloured picture with its descriptions to a
 * scratch folder and adds that folder as a resource provider, so paths such as "art/pair.png"
 * resolve against it. The tests then load by path, build objects from JSON, or render and compare
 * single pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/registry.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/engine/render/headless_fixture.hpp"

namespace fs = std::filesystem;
using engine::render::Sprite;
using test_support::HeadlessWorld;

namespace {

class SpriteAssets : public HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    dir_ = fs::temp_directory_path() / ("tobarin_sprites_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "art");
    engine::render::PixelImage img(40, 20);
    img.fill({0, 0, 255, 255});
    // Only x from 20 to 39 turns red, so the left half stays blue and a pixel's colour tells which
    // half was drawn.
    for (int y = 0; y < 20; ++y)
      for (int x = 20; x < 40; ++x) img.set(x, y, {255, 0, 0, 255});
    ASSERT_TRUE(img.save_png((dir_ / "art" / "pair.png").string()));
    write("art/pair.png.json", R"({"pivot": [0, 0], "pixels_per_unit": 20})");
    // Gives neither pivot nor scale, so the defaults apply to this sprite.
    write("art/right.sprite.json", R"({"texture": "art/pair.png", "rect": [20, 0, 20, 20]})");
    write("art/broken.png", "not a picture");
    rt().resources().add_provider(std::make_shared<engine::FolderProvider>(dir_));
  }
  void TearDown() override {
    HeadlessWorld::TearDown();
    fs::remove_all(dir_);
  }
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  fs::path dir_;
};

TEST_F(SpriteAssets, PictureWithSidecarAndSpriteDescriptions) {
  auto whole = rt().resources().load<Sprite>("art/pair.png");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->rect, (engine::Rect{0, 0, 40, 20}));
  EXPECT_EQ(whole->pivot, (engine::Vec2{0, 0}));
  // 40 pixels at the sidecar's 20 pixels per unit make 2 units.
  EXPECT_FLOAT_EQ(whole->world_size().x, 2.0f);
  EXPECT_EQ(whole->path, "art/pair.png");

  auto right = rt().resources().load<Sprite>("art/right.sprite.json");
  ASSERT_TRUE(right);
  EXPECT_EQ(right->texture, whole->texture);  // one texture, loaded once
  EXPECT_EQ(right->rect, (engine::Rect{20, 0, 20, 20}));
  // The centre is the default; the pivot [0, 0] from the picture's sidecar is not inherited.
  EXPECT_EQ(right->pivot, (engine::Vec2{0.5f, 0.5f}));

  EXPECT_FALSE(rt().resources().load<Sprite>("art/missing.png"));
  EXPECT_FALSE(rt().resources().load<Sprite>("art/broken.png"));
}

TEST_F(SpriteAssets, SceneDataNamesSpritesByPath) {
  const auto doc = engine::parse_document(R"({"objects": [{"name": "Thing", "components": [
      {"type": "SpriteRenderer", "fields": {"sprite": "art/right.sprite.json", "color": [1, 1, 1, 0.5], "sorting_order": 3}}]}]})",
                                          "thing.json");
  auto roots = engine::build_objects(doc, "thing.json", &rt().resources());
  ASSERT_EQ(roots.size(), 1u);
  auto* sr = roots[0]->get_component<engine::render::SpriteRenderer>();
  ASSERT_TRUE(sr);
  ASSERT_TRUE(sr->sprite);
  EXPECT_EQ(sr->sprite->rect.x, 20);
  EXPECT_FLOAT_EQ(sr->alpha(), 0.5f);
  EXPECT_EQ(sr->sorting_order, 3);
  const auto* field = sr->type_info()->field("sprite");
  ASSERT_TRUE(field);
  // Writing the field gives back the path the sprite was loaded from, not that of its texture.
  EXPECT_EQ(field->write(*sr), "art/right.sprite.json");

  const auto bad = engine::parse_document(
      R"({"objects": [{"name": "Thing", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "art/none.png"}}]}]})",
      "bad.json");
  // A sprite missing from scene data is an error, whereas a direct load merely returns null.
  EXPECT_THROW(engine::build_objects(bad, "bad.json", &rt().resources()), engine::SceneDataError);
}

TEST_F(SpriteAssets, SpriteRectAndPivotPlaceTheRightHalf) {
  make_camera(0, 0, {0, 0, 0, 1});
  auto* sr = engine::Object::spawn("Right")->add_component<engine::render::SpriteRenderer>();
  sr->sprite = rt().resources().load<Sprite>("art/right.sprite.json");  // red half, 20 px = 0.2 units
  auto img = frame();
  EXPECT_TRUE(test_support::near_rgb(img.at(960, 540), {255, 0, 0, 255}));
  // 0.2 units across 27 pixels means 135 pixels per unit; the sprite reaches about 13 pixels from
  // the centre, so 20 is outside.
  EXPECT_TRUE(test_support::near_rgb(img.at(960 + 20, 540), {0, 0, 0, 255}));  // 27 px wide
  // Whole picture with its pivot at the bottom-left corner: it extends up and right.
  sr->sprite = rt().resources().load<Sprite>("art/pair.png");
  img = frame();
  // Now 2 units wide, or 270 pixels: blue covers the first 135 to the right of the centre and red
  // the rest. Image rows count downwards, so minus 60 is above.
  EXPECT_TRUE(test_support::near_rgb(img.at(960 + 60, 540 - 60), {0, 0, 255, 255}));
  EXPECT_TRUE(test_support::near_rgb(img.at(960 + 200, 540 - 60), {255, 0, 0, 255}));
  EXPECT_TRUE(test_support::near_rgb(img.at(960 - 10, 540 + 10), {0, 0, 0, 255}));
}

}  // namespace
