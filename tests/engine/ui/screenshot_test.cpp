/*
 * These tests draw small UI scenes without a window and check the colours of chosen pixels in the
 * resulting picture. Each test builds a camera, one or more canvases and their images through the
 * UiWorld helpers, then takes a picture with frame(), or through the screenshot command, which
 * goes through a PNG file. Canvas positions count from the centre with y upwards, while pixels
 * count from the top left with y downwards, so on the 1920x1080 picture canvas point (0, 300) is
 * pixel (960, 240). After a property changes, a new frame has to be taken, because an image
 * already returned does not change.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using engine::Object;
using test_support::near_rgb;
using test_support::Rgba;
using test_support::UiWorld;

namespace {

// The right and bottom edges are exclusive: {960, 440, 600, 200} visits x 960..1559 and y
// 440..639, which is 120000 pixels.
int count_in(const engine::render::PixelImage& img, engine::Rect r, bool (*pred)(Rgba)) {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) n += pred(img.at(x, y)) ? 1 : 0;
  return n;
}

TEST_F(UiWorld, ScreenshotShowsImagesKoreanTextAndColourEmoji) {
  make_camera(0, 0, {0, 0, 0.5f, 1});
  Object* canvas = make_canvas();
  make_image("Panel", canvas, {-500, 0}, {400, 300}, {1, 1, 0, 1});
  auto* label_bg = make_image("Label", canvas, {300, 0}, {600, 200}, {1, 1, 1, 1});
  Object* text_obj = Object::spawn("Text", label_bg->object());
  // Anchors at opposite corners of the parent with no extra size stretch the text over the whole
  // 600x200 label, so centred text lands in the middle of the label.
  engine::RectTransform rt;
  rt.anchor_min = {0, 0};
  rt.anchor_max = {1, 1};
  rt.size_delta = {0, 0};
  text_obj->rect() = rt;
  auto* text = text_obj->add_component<engine::ui::Text>();
  text->text = "<b>한글</b> 🍎";
  text->font_size = 80;
  text->color = {0, 0, 0, 1};
  text->alignment = engine::render::TextAnchor::middle_center;

  // The process id keeps test programs that run at the same time from writing to the same file.
  const auto path = std::filesystem::temp_directory_path() / ("tobarin_ui_shot_" + std::to_string(::getpid()) + ".png");
  auto reply = command("{\"cmd\":\"screenshot\",\"file\":\"" + path.string() + "\"}");
  ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
  EXPECT_EQ(reply["width"], 1920);
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto img = engine::render::PixelImage::decode(bytes);
  // The checks below dereference the decoded picture, so a failed decode has to end the test here.
  ASSERT_TRUE(img);
  std::filesystem::remove(path);

  EXPECT_TRUE(near_rgb(img->at(460, 540), {255, 255, 0, 255}));   // the panel
  EXPECT_TRUE(near_rgb(img->at(20, 20), {0, 0, 128, 255}));       // the camera's background
  // The label is centred at pixel (960 + 300, 540) and is 600x200, so its left edge is 1260 - 300
  // = 960 and its top edge is 540 - 100 = 440.
  const engine::Rect label{960, 440, 600, 200};
  // Only nearly black pixels count as ink, so the lighter blended edges of the glyphs and the red
  // of the emoji stay out of the count.
  const int ink = count_in(*img, label, [](Rgba p) { return p[0] < 60 && p[1] < 60 && p[2] < 60; });
  const int red = count_in(*img, label, [](Rgba p) { return p[0] > 170 && p[1] < 90 && p[2] < 90; });
  EXPECT_GT(ink, 1500) << "Korean glyphs drawn";
  EXPECT_GT(red, 500) << "the apple emoji drawn in colour";
  EXPECT_TRUE(near_rgb(img->at(965, 445), {255, 255, 255, 255}));  // label corner stays clear
}

TEST_F(UiWorld, FillAmountShowsPartOfTheImage) {
  make_camera();
  Object* canvas = make_canvas();
  // The bar spans x 760..1160, so a quarter of it is 100 pixels: 760..860 from the left, and
  // 1060..1160 once the origin is switched to the right.
  auto* bar = make_image("Bar", canvas, {0, 0}, {400, 100}, {0, 1, 0, 1});
  bar->type = engine::ui::ImageType::filled;
  bar->fill_method = engine::ui::FillMethod::horizontal;
  bar->fill_amount = 0.25f;  // x 760..860 of 760..1160
  auto img = frame();
  EXPECT_TRUE(near_rgb(img.at(800, 540), {0, 255, 0, 255}));
  EXPECT_TRUE(near_rgb(img.at(900, 540), {0, 0, 0, 255}));
  bar->fill_origin = 1;  // from the right
  img = frame();
  EXPECT_TRUE(near_rgb(img.at(1120, 540), {0, 255, 0, 255}));
  EXPECT_TRUE(near_rgb(img.at(800, 540), {0, 0, 0, 255}));

  // Canvas y 300 is pixel row 540 - 300 = 240. The dial covers rows 140..340, clear of the bar at
  // 490..590, so the bar cannot colour its probes.
  auto* dial = make_image("Dial", canvas, {0, 300}, {200, 200}, {1, 0, 0, 1});
  dial->type = engine::ui::ImageType::filled;
  dial->fill_method = engine::ui::FillMethod::radial360;
  dial->fill_origin = 2;  // from the top, clockwise: a quarter covers the top-right
  dial->fill_amount = 0.25f;
  img = frame();
  EXPECT_TRUE(near_rgb(img.at(960 + 50, 240 - 50), {255, 0, 0, 255}));
  EXPECT_TRUE(near_rgb(img.at(960 - 50, 240 - 50), {0, 0, 0, 255}));
  EXPECT_TRUE(near_rgb(img.at(960 + 50, 240 + 50), {0, 0, 0, 255}));
  // Zero must draw nothing at all; the probe is the top-right point that was red at a quarter.
  dial->fill_amount = 0;
  EXPECT_TRUE(near_rgb(frame().at(960 + 50, 240 - 50), {0, 0, 0, 255}));
}

TEST_F(UiWorld, RectMaskShowsItsChildrenOnlyInsideItsBoxAndMasksNest) {
  make_camera();
  Object* canvas = make_canvas();
  // The children are much larger than their masks, so any colour outside a mask's box means that
  // clipping failed.
  auto* lens = make_image("Lens", canvas, {0, 0}, {200, 200}, {0, 0, 1, 1});  // x 860..1060, y 440..640
  lens->object()->add_component<engine::ui::RectMask2D>();
  make_image("Hidden", lens->object(), {0, 0}, {800, 800}, {1, 0, 0, 1});
  // This box sticks out of the lens on the right, so the area left for its child is the overlap of
  // both, x 1010..1060. Its own colour has zero alpha, so it adds nothing to the picture.
  auto* inner = make_image("Inner", lens->object(), {100, 0}, {100, 100}, {0, 0, 0, 0});  // x 1010..1110
  inner->object()->add_component<engine::ui::RectMask2D>();
  make_image("Deep", inner->object(), {0, 0}, {600, 600}, {0, 1, 0, 1});
  make_image("After", canvas, {400, 0}, {100, 100}, {1, 1, 1, 1});  // x 1310..1410: drawn unclipped
  auto img = frame();
  struct Probe {
    int x, y;
    engine::Color colour;
  };
  // In order, the probes lie in the lens only, in both masks, in the inner box but outside the
  // lens, left of the lens, above the lens, and on the image drawn after the masks. The third is
  // the one that proves nesting: x 1080 is inside 1010..1110 but beyond 1060, so it must stay
  // black.
  for (const Probe p : {Probe{900, 540, {1, 0, 0, 1}}, Probe{1030, 540, {0, 1, 0, 1}}, Probe{1080, 540, {0, 0, 0, 1}},
                        Probe{840, 540, {0, 0, 0, 1}}, Probe{960, 420, {0, 0, 0, 1}}, Probe{1350, 540, {1, 1, 1, 1}}}) {
    const Rgba want{static_cast<unsigned char>(p.colour.r * 255), static_cast<unsigned char>(p.colour.g * 255),
                    static_cast<unsigned char>(p.colour.b * 255), 255};
    EXPECT_TRUE(near_rgb(img.at(p.x, p.y), want)) << p.x << "," << p.y;
  }
}

TEST_F(UiWorld, DisabledButtonLooksDimmedAndGroupAlphaFades) {
  make_camera();
  Object* canvas = make_canvas();
  auto* button = make_button("Button", canvas, {0, 0}, {200, 200}, nullptr);
  step();
  EXPECT_TRUE(near_rgb(frame().at(960, 540), {255, 255, 255, 255}));
  // The colour works out as 0.78 * 255 * 0.5, about 99.5.
  button->set_interactable(false);
  step();  // the look follows in the frame's late update
  EXPECT_TRUE(near_rgb(frame().at(960, 540), {100, 100, 100, 255}, 8));  // 0.78 grey at half alpha over black
  button->set_interactable(true);
  // The button has to be back to full white before the group is added, or the half alpha would be
  // measured on the dimmed colour.
  step();
  canvas->add_component<engine::ui::CanvasGroup>()->alpha = 0.5f;
  EXPECT_TRUE(near_rgb(frame().at(960, 540), {128, 128, 128, 255}));
}

TEST_F(UiWorld, RawImageShowsAStreamingYuvTexture) {
  make_camera();
  Object* canvas = make_canvas();
  auto* raw = canvas->add_component<engine::ui::RawImage>();  // whole screen
  // This component covers the whole canvas, so it is switched off to leave the centre pixel to the
  // video object.
  raw->set_enabled(false);
  Object* video = Object::spawn("Video", canvas);
  engine::RectTransform rt;
  rt.size_delta = {320, 180};
  video->rect() = rt;
  auto* shown = video->add_component<engine::ui::RawImage>();
  auto tex = engine::render::Texture::create_streaming(32, 18, engine::render::Texture::Format::iyuv);
  shown->texture = tex;
  // The two chroma planes have half the width and half the height of the brightness plane: 16x9
  // against 32x18. Their row lengths in the update call are therefore 16, not 32.
  std::vector<std::uint8_t> y(32 * 18, 81), u(16 * 9, 90), v(16 * 9, 240);  // BT.601 red
  tex->update_yuv(y.data(), 32, u.data(), 16, v.data(), 16);
  auto img = frame();
  const auto p = img.at(960, 540);
  EXPECT_GT(p[0], 200);
  EXPECT_LT(p[1], 60);
  EXPECT_LT(p[2], 60);
  std::fill(y.begin(), y.end(), 145);  // BT.601 green
  std::fill(u.begin(), u.end(), 54);
  std::fill(v.begin(), v.end(), 34);
  // The same texture object is refilled and never assigned to the component again, so the next
  // frame must pick up the new pixels by itself.
  tex->update_yuv(y.data(), 32, u.data(), 16, v.data(), 16);
  const auto q = frame().at(960, 540);
  EXPECT_GT(q[1], 200);
  EXPECT_LT(q[0], 60);
}

TEST_F(UiWorld, CameraCanvasSortsWithTheWorldAndOverlayCoversAll) {
  auto* cam = make_camera();
  Object* world = Object::spawn("Sprite");
  auto* sr = world->add_component<engine::render::SpriteRenderer>();
  sr->sprite = test_support::solid_sprite({255, 0, 0, 255});
  Object* cam_canvas = make_canvas(0, engine::ui::RenderMode::screen_space_camera, cam);
  make_image("Backdrop", cam_canvas, {0, 0}, {400, 400}, {0, 0, 1, 1});
  // The canvas is at z = 90, behind the sprite at z = 0: the sprite shows in front.
  EXPECT_TRUE(near_rgb(frame().at(960, 540), {255, 0, 0, 255}));
  // Pixel x 1110 is still on the 400 wide backdrop, which ends at 1160, but is beyond the sprite,
  // so it shows that the canvas really was drawn behind it.
  EXPECT_TRUE(near_rgb(frame().at(960 + 150, 540), {0, 0, 255, 255}));
  // A higher sorting order wins over depth: the backdrop now hides the sprite although its canvas
  // is still farther away.
  cam_canvas->get_component<engine::ui::Canvas>()->sorting_order = 1;
  EXPECT_TRUE(near_rgb(frame().at(960, 540), {0, 0, 255, 255}));
  // The overlay canvas keeps its default sorting order, yet it must cover the camera canvas that
  // was just raised to 1.
  Object* overlay = make_canvas();
  make_image("Toast", overlay, {0, 0}, {50, 50}, {0, 1, 0, 1});
  EXPECT_TRUE(near_rgb(frame().at(960, 540), {0, 255, 0, 255}));
}

TEST_F(UiWorld, ProgressBarFillsToItsValue) {
  make_camera();
  Object* canvas = make_canvas();
  auto* back = make_image("DownLoad_Slider", canvas, {0, 0}, {400, 40}, {0.2f, 0.2f, 0.2f, 1});
  auto* fill = make_image("Fill", back->object(), {0, 0}, {0, 0}, {0, 1, 0, 1});
  fill->object()->rect()->anchor_min = {0, 0};
  fill->object()->rect()->anchor_max = {1, 1};
  auto* bar = back->object()->add_component<engine::ui::ProgressBar>();
  bar->fill_rect = engine::Ref<Object>(fill->object());
  // Half of the 400 wide bar reaches from x 760 to 960, so x 770 is filled and x 1150 still shows
  // the background, 0.2 * 255 = 51.
  bar->set_value(0.5f);
  auto img = frame();
  EXPECT_TRUE(near_rgb(img.at(770, 540), {0, 255, 0, 255}));
  EXPECT_TRUE(near_rgb(img.at(1150, 540), {51, 51, 51, 255}));
  // A value above the range is clamped to 1, which fills the bar to its right end.
  bar->set_value(7);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  EXPECT_TRUE(near_rgb(frame().at(1150, 540), {0, 255, 0, 255}));
}

}  // namespace
