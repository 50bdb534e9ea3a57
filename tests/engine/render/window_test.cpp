// A real window under Xvfb: the parent test starts an Xvfb of its own and runs this program
// again on its display with TOBARIN_WINDOW_CHILD set; the child opens the window and checks
// what it shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/core/registry.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/register_types.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/render/register_types.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/register_types.hpp"
#include "tests/engine/render/headless_fixture.hpp"
#include "tests/engine/render/window_pixels.hpp"
#include "tests/support/xvfb_server.hpp"

namespace {

bool in_child() { return std::getenv("TOBARIN_WINDOW_CHILD") != nullptr; }

// Runs the WindowChild tests inside an Xvfb of its own, with the renderer the program picks
// (`renderer` empty: the software renderer, as Mesa's OpenGL under Xvfb draws in software
// too) or the one named.
void run_children(const std::string& renderer) {
  ASSERT_EQ(std::system("command -v Xvfb >/dev/null 2>&1"), 0) << "Xvfb (Debian xvfb) is needed";
  const test_support::XvfbServer xvfb("1920x1080x24");
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const auto mark = std::filesystem::temp_directory_path() / ("tobarin_window_" + std::to_string(::getpid()));
  std::filesystem::remove(mark);
  const std::string cmd = "DISPLAY=" + xvfb.display() + " TOBARIN_WINDOW_CHILD='" + mark.string() + "' " +
                          (renderer.empty() ? "" : "SDL_RENDER_DRIVER=" + renderer + " ") + "'" + self +
                          "' --gtest_filter='WindowChild.*' --gtest_brief=1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "the window test failed inside Xvfb";
  EXPECT_TRUE(std::filesystem::exists(mark)) << "the window test did not run to its end";
  std::filesystem::remove(mark);
}

TEST(Window, OpensUnderXvfbAndShowsTheScene) {
  if (in_child()) GTEST_SKIP() << "runs in the parent";
  run_children("");
}

TEST(Window, OpensUnderXvfbAndShowsTheSceneWithOpenGL) {
  if (in_child()) GTEST_SKIP() << "runs in the parent";
  run_children("opengl");
}

TEST(Window, OpensUnderXvfbAndShowsTheSceneWithTheSoftwareRenderer) {
  if (in_child()) GTEST_SKIP() << "runs in the parent";
  run_children("software");
}

class WindowChild : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!in_child()) GTEST_SKIP() << "runs inside Xvfb only";
    engine::config() = engine::Config{};
    engine::config().headless = false;
    engine::config().screen_width = 960;
    engine::config().screen_height = 540;
    runtime_ = std::make_unique<engine::Runtime>();
    auto& registry = engine::TypeRegistry::global();
    engine::render::register_types(registry);
    engine::input::register_types(registry);
    engine::ui::register_types(registry);
    modules_ = std::make_unique<engine::ModuleScope>(*runtime_, engine::config(),
                                                     std::initializer_list<engine::Module>{engine::Module::ui});
    ASSERT_TRUE(modules_->holds(engine::Module::render));
    // SDL falls back to its offscreen driver when the display cannot be reached.
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
  }
  void TearDown() override {
    if (!runtime_) return;
    modules_.reset();
    runtime_.reset();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) runtime_->step(engine::kFixedStep);
  }
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<engine::ModuleScope> modules_;
};

// A picture with colour and alpha that changes across it, so that placement and scaling show.
std::shared_ptr<engine::render::Sprite> pattern_sprite(int w, int h) {
  engine::render::PixelImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool ring = std::abs((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) - w * w / 9) < w * 4;
      const auto r = static_cast<std::uint8_t>(255 * x / w), g = static_cast<std::uint8_t>(255 * y / h);
      img.set(x, y, ring ? test_support::Rgba{20, 20, 160, 255} : test_support::Rgba{r, g, 120, static_cast<std::uint8_t>(x < w / 8 ? 0 : 230)});
    }
  return engine::render::Sprite::from_texture(engine::render::Texture::from_image(img), 100);
}

// UI pictures drawn every way the painter knows: unscaled and scaled, large and small, with
// and without a tint (a disabled button), faded by a group, and a rotated world sprite seen
// through a letterboxed camera.
// Returns the images a disabled button's tint is put on.
std::vector<engine::ui::Image*> build_painter_scene(const std::shared_ptr<engine::render::Sprite>& big,
                                                   const std::shared_ptr<engine::render::Sprite>& small) {
  engine::Object* cam_obj = engine::Object::spawn("Main Camera");
  cam_obj->set_tag("MainCamera");
  cam_obj->transform().position = {0, 0, -10};
  auto* cam = cam_obj->add_component<engine::render::Camera>();
  cam->background = {0.74f, 0.88f, 1, 1};
  cam->viewport = {0, 0.1f, 1, 0.8f};  // letterboxed: the bands take the camera's colour
  engine::Object* sprite = engine::Object::spawn("Turned");
  sprite->transform().position = {-3, -2, 0};
  sprite->transform().rotation = {0, 0, 30};
  sprite->add_component<engine::render::SpriteRenderer>()->sprite = small;
  engine::Object* canvas = engine::Object::spawn("Canvas");
  canvas->add_component<engine::ui::Canvas>();
  struct Piece {
    const char* name;
    bool large;
    float x, y, size;
  };
  const Piece pieces[] = {
      {"BigUnscaled", true, 220, 340, 300}, {"BigScaled", true, 560, 340, 220}, {"SmallUnscaled", false, 800, 340, 80},
      {"SmallScaled", false, 800, 180, 130}, {"BigTinted", true, 220, 140, 260}, {"SmallTinted", false, 560, 140, 120},
  };
  std::vector<engine::ui::Image*> tinted;
  for (const Piece& p : pieces) {
    engine::Object* o = engine::Object::spawn(p.name, canvas);
    engine::RectTransform rt;
    rt.anchor_min = rt.anchor_max = {0, 0};
    rt.anchored_position = {p.x, p.y};
    rt.size_delta = {p.size, p.size};
    o->rect() = rt;
    auto* image = o->add_component<engine::ui::Image>();
    image->sprite = p.large ? big : small;
    if (std::string(p.name).find("Tinted") != std::string::npos || std::string(p.name) == "BigUnscaled")
      tinted.push_back(image);
    if (std::string(p.name) == "SmallScaled") o->add_component<engine::ui::CanvasGroup>()->alpha = 0.5f;
  }
  return tinted;
}

void set_tints(const std::vector<engine::ui::Image*>& images, engine::Color tint) {
  for (auto* i : images) i->set_tint(tint);
}
constexpr engine::Color kDisabled{0.78f, 0.78f, 0.78f, 0.5f};

// Share of pixels that differ by more than `tolerance` in a channel.
double differing_share(const engine::render::PixelImage& a, const engine::render::PixelImage& b, int tolerance) {
  long differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const auto p = a.at(x, y), q = b.at(x, y);
      for (std::size_t c = 0; c < 3; ++c)
        if (std::abs(int(p[c]) - int(q[c])) > tolerance) {
          ++differ;
          break;
        }
    }
  return static_cast<double>(differ) / (static_cast<double>(a.width()) * a.height());
}

// The same scene through the window's renderer and the headless one: the pictures agree,
// also for pictures tinted after they were first drawn plain.
TEST_F(WindowChild, HeadlessFramesEqualTheWindowsFrames) {
  const auto big = pattern_sprite(300, 300);
  const auto small = pattern_sprite(80, 80);
  const auto tinted = build_painter_scene(big, small);
  step(2);
  set_tints(tinted, kDisabled);
  step(2);
  const auto window = engine::render::capture_frame();
  ASSERT_FALSE(window.empty());

  engine::render::stop();
  engine::config().headless = true;
  ASSERT_TRUE(engine::render::start(*runtime_, engine::config()));
  set_tints(tinted, {1, 1, 1, 1});
  (void)engine::render::capture_frame();  // drawn plain once, as before the tap
  set_tints(tinted, kDisabled);
  step(1);
  const auto headless = engine::render::capture_frame();
  ASSERT_EQ(headless.width(), window.width());
  ASSERT_EQ(headless.height(), window.height());
  EXPECT_LT(differing_share(window, headless, 24), 0.005);
  // The bands above and below the letterboxed camera are the camera's colour, not black.
  EXPECT_TRUE(test_support::near_rgb(headless.at(headless.width() / 2, 3), {189, 224, 255, 255}, 3));
  EXPECT_TRUE(test_support::near_rgb(window.at(window.width() / 2, window.height() - 3), {189, 224, 255, 255}, 3));
  // The tinted pictures are there at all (not cleared to the background).
  const int h = headless.height();
  EXPECT_FALSE(test_support::near_rgb(headless.at(220 + 60, h - 140), {189, 224, 255, 255}, 10));
  EXPECT_FALSE(test_support::near_rgb(headless.at(560 + 10, h - 140), {189, 224, 255, 255}, 10));
}

// Frame after frame of changes over an opaque picture that hides the screen (so that frames
// that change nothing are not drawn, and software frames are drawn again only where they
// change): a button that moves, a bar that grows by fractions of a pixel, a translucent shade
// that slides, a picture and a video picture with new pixels every third frame, a text that changes, and frames
// with no change at all. What the window shows after each frame is the headless frame of the
// same state, and frames without a change are not presented.
TEST_F(WindowChild, TheWindowShowsTheHeadlessFrameAfterEveryChange) {
  engine::Object* canvas = engine::Object::spawn("Canvas");
  canvas->add_component<engine::ui::Canvas>();
  auto place = [&](const char* name, engine::Vec2 min, engine::Vec2 max, engine::Vec2 pivot = {0.5f, 0.5f}) {
    return test_support::place_stretched(canvas, name, min, max, pivot);
  };
  place("Cover", {0, 0}, {1, 1})->add_component<engine::ui::Image>()->color = {0.95f, 0.9f, 0.8f, 1};
  engine::Object* button = place("Button", {0.3f, 0.3f}, {0.5f, 0.6f});
  button->add_component<engine::ui::Image>()->sprite = pattern_sprite(80, 80);
  engine::Object* bar = place("Bar", {0.1f, 0.05f}, {0.1f, 0.12f}, {0, 0.5f});
  bar->add_component<engine::ui::Image>()->color = {0.2f, 0.4f, 0.9f, 1};
  engine::Object* shade = place("Shade", {0, 0}, {1, 0.2f});
  shade->add_component<engine::ui::Image>()->color = {0, 0, 0, 0.45f};
  auto picture = engine::render::Texture::create_streaming(16, 16, engine::render::Texture::Format::rgba32);
  place("Picture", {0.7f, 0.6f}, {0.9f, 0.9f})->add_component<engine::ui::RawImage>()->texture = picture;
  auto video = engine::render::Texture::create_streaming(32, 18, engine::render::Texture::Format::iyuv);
  place("Video", {0.05f, 0.6f}, {0.35f, 0.9f})->add_component<engine::ui::RawImage>()->texture = video;
  auto* text = place("Time", {0.6f, 0.0f}, {0.9f, 0.2f})->add_component<engine::ui::Text>();
  text->font_size = 40;
  std::vector<std::uint8_t> rgba(16 * 16 * 4);
  std::vector<std::uint8_t> yuv(32 * 18 + 2 * 16 * 9);
  auto apply = [&](int t) {
    const int k = t < 8 ? t : 8 + (t - 8) / 4;  // the last frames change every fourth frame only
    button->rect()->anchored_position = {11.0f * static_cast<float>(k), -7.0f * static_cast<float>(k)};
    bar->rect()->size_delta.x = 4 + 1.37f * static_cast<float>(k);
    shade->rect()->anchored_position.y = -3.5f * static_cast<float>(k);
    if (t % 3 == 0 && t < 8) {
      for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 5 + static_cast<std::size_t>(t) * 40);
      picture->update_rgba(rgba.data(), 16 * 4);
      // Smooth, as pictures of a film are: renderers place their samples a little differently.
      for (std::size_t i = 0; i < yuv.size(); ++i) {
        const std::size_t x = i < 32 * 18 ? i % 32 : (i - 32 * 18) % 16 * 2;
        yuv[i] = static_cast<std::uint8_t>(i < 32 * 18 ? 40 + x * 5 + static_cast<std::size_t>(t) * 6 : 100 + x * 2);
      }
      video->update_yuv(yuv.data(), 32, yuv.data() + 32 * 18, 16, yuv.data() + 32 * 18 + 16 * 9, 16);
    }
    text->text = std::to_string(k / 3);
  };
  // Shown first, at its size: until the X server maps the window, what is presented is not kept
  // (its first exposure draws the frame again), and the window grows to its minimum size after
  // it opens.
  int settled = 0;
  for (int i = 0; i < 300 && settled < 5; ++i) {
    step();
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(1), &w, &h);
    const bool stable = test_support::window_viewable() && engine::render::screen_size() == engine::Vec2{float(w), float(h)};
    settled = stable ? settled + 1 : 0;
  }
  ASSERT_EQ(settled, 5);
  constexpr int kFrames = 20;
  std::vector<engine::render::PixelImage> shown;
  std::vector<std::uint64_t> presented;
  for (int t = 0; t < kFrames; ++t) {
    apply(t);
    step();
    shown.push_back(test_support::window_pixels());
    presented.push_back(engine::render::frames_presented());
    ASSERT_FALSE(shown.back().empty());
  }
  for (int t = 9; t < kFrames; ++t)
    if ((t - 8) % 4 != 0) {
      EXPECT_EQ(presented[static_cast<std::size_t>(t)], presented[static_cast<std::size_t>(t - 1)]) << "frame " << t << " changed nothing";
    }

  engine::render::stop();
  engine::config().headless = true;
  ASSERT_TRUE(engine::render::start(*runtime_, engine::config()));
  for (int t = 0; t < kFrames; ++t) {
    apply(t);
    step();
    const auto want = engine::render::capture_frame();
    const auto& got = shown[static_cast<std::size_t>(t)];
    ASSERT_EQ(want.width(), got.width());
    ASSERT_EQ(want.height(), got.height());
    EXPECT_LT(differing_share(got, want, 24), 0.005) << "frame " << t;
  }
}

// A picture from a file, once an accelerated renderer holds it, keeps no copy of its pixels:
// an opaque one nothing, a translucent one its alpha, from which hit tests answer as before.
// Drawing in software reads the pixels themselves, so they stay. Both still show.
TEST_F(WindowChild, PicturesHeldByTheRendererKeepNoCopyOfTheirPixels) {
  engine::Object* canvas = engine::Object::spawn("Canvas");
  canvas->add_component<engine::ui::Canvas>();
  engine::render::PixelImage opaque(64, 40), translucent(64, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x) {
      opaque.set(x, y, {static_cast<std::uint8_t>(4 * x), static_cast<std::uint8_t>(6 * y), 90, 255});
      translucent.set(x, y, {200, 40, 40, static_cast<std::uint8_t>(x < 16 ? 0 : 4 * x - 1)});
    }
  struct Case {
    const char* picture;
    const engine::render::PixelImage& image;
    engine::Vec2 min, max;
  };
  const Case cases[] = {{"opaque", opaque, {0, 0}, {0.5f, 1}}, {"translucent", translucent, {0.5f, 0}, {1, 1}}};
  std::vector<std::shared_ptr<engine::render::Texture>> textures;
  for (const Case& c : cases) {
    textures.push_back(engine::render::Texture::decode(c.image.encode_png()));
    ASSERT_NE(textures.back(), nullptr);
    test_support::place_stretched(canvas, c.picture, c.min, c.max)->add_component<engine::ui::Image>()->sprite =
        engine::render::Sprite::from_texture(textures.back(), 100);
  }
  step(2);
  const bool software = engine::render::software_renderer();
  for (std::size_t i = 0; i < textures.size(); ++i) {
    const Case& c = cases[i];
    engine::render::Texture& t = *textures[i];
    const std::size_t pixels = 64 * 40;
    EXPECT_TRUE(t.resident()) << c.picture;
    EXPECT_EQ(t.held_bytes(), software ? pixels * 4 : &c.image == &opaque ? 0 : pixels) << c.picture;
    for (const auto& [x, y] : {std::pair{0, 0}, {15, 3}, {16, 20}, {40, 39}, {63, 7}})
      EXPECT_FLOAT_EQ(t.alpha_at(x, y), static_cast<float>(c.image.at(x, y)[3]) / 255.0f) << c.picture << " at " << x << "," << y;
    EXPECT_EQ(t.held_bytes(), software ? pixels * 4 : &c.image == &opaque ? 0 : pixels) << c.picture << ", after hit tests";
  }
  // Still drawn: the opaque picture's blue channel is 90 everywhere; the translucent one is red.
  const auto shot = engine::render::capture_frame();
  EXPECT_NEAR(shot.at(240, 270)[2], 90, 2);
  EXPECT_GT(shot.at(955, 270)[0], 150);
  EXPECT_LT(shot.at(955, 270)[1], 50);
}

// Mesa's OpenGL under Xvfb rasterises in software on threads of its own and keeps a copy of
// every picture: without a renderer asked for by name the window draws in software instead.
TEST_F(WindowChild, SoftwareOpenGLGivesWayToSoftwareDrawingUnlessAskedFor) {
  const char* asked = std::getenv("SDL_RENDER_DRIVER");
  EXPECT_EQ(engine::render::software_renderer(), !asked || std::string(asked) == "software") << (asked ? asked : "(none)");
}

TEST_F(WindowChild, DrawsClicksAndCloses) {
  EXPECT_FALSE(engine::render::headless());
  engine::Object* cam_obj = engine::Object::spawn("Main Camera");
  cam_obj->set_tag("MainCamera");
  cam_obj->transform().position = {0, 0, -10};
  cam_obj->add_component<engine::render::Camera>()->background = {0, 0, 1, 1};
  auto* sr = engine::Object::spawn("Red")->add_component<engine::render::SpriteRenderer>();
  sr->sprite = test_support::solid_sprite({255, 0, 0, 255}, 200, 200);
  step(3);  // window mode draws and presents every frame
  EXPECT_GE(engine::render::frames_drawn(), 3u);

  const auto img = engine::render::capture_frame();
  ASSERT_FALSE(img.empty());
  const int w = img.width(), h = img.height();
  EXPECT_TRUE(test_support::near_rgb(img.at(w / 2, h / 2), {255, 0, 0, 255}));
  EXPECT_TRUE(test_support::near_rgb(img.at(3, 3), {0, 0, 255, 255}));

  // A mouse click through SDL events reaches a UI button.
  engine::Object* canvas = engine::Object::spawn("Canvas");
  canvas->add_component<engine::ui::Canvas>();
  engine::Object* btn = engine::Object::spawn("Button", canvas);
  engine::RectTransform rt;
  rt.size_delta = {200, 200};
  btn->rect() = rt;
  btn->add_component<engine::ui::Image>();
  int clicks = 0;
  btn->add_component<engine::ui::Button>()->add_listener([&] { ++clicks; });
  int ww = 0, wh = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(1), &ww, &wh);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = ww / 2;
    e.button.y = wh / 2;
    SDL_PushEvent(&e);
    step();
  }
  EXPECT_EQ(clicks, 1);

  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.scancode = SDL_SCANCODE_F11;
  SDL_PushEvent(&f11);
  step();
  EXPECT_TRUE(engine::render::fullscreen());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(runtime_->quit_requested());
  step();
  EXPECT_TRUE(runtime_->quit_requested());
  if (!HasFailure()) std::ofstream(std::getenv("TOBARIN_WINDOW_CHILD")) << "done\n";
}

}  // namespace
