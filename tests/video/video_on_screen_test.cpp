/*
 * Plays real video files through MediaPlayerCtrl into a RawImage that covers a headless screen,
 * and holds the captured frame against the picture ffmpeg extracts from the same file. The fixture
 * brings up the engine modules; a test then builds canvas, image and player and steps the runtime
 * until the image's alpha turns 1. The player's frame() ties both sides together, since it names
 * the picture ffmpeg has to extract. Comparison is by mean channel difference, so small rounding
 * in colour conversion passes while a wrong picture does not.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/runtime.hpp"
#include "engine/input/input_system.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/engine/video/test_media.hpp"
#include "tests/support/case_name.hpp"
#include "video/media_player_ctrl.hpp"

using engine::Object;

namespace {

// ffmpeg's own picture `index` of the file, as RGBA (scaled to width×height when given).
engine::render::PixelImage reference_picture(const std::string& file, std::int64_t index, int width = 0, int height = 0) {
  const std::string scale = width > 0 ? ",scale=" + std::to_string(width) + ":" + std::to_string(height) : "";
  const auto png = test_media::folder() / ("ref_" + std::to_string(index) + "_" + std::to_string(width) + ".png");
  // The comma inside eq() is escaped because a bare comma separates filters in an ffmpeg filter
  // graph; the single quotes keep the shell from eating the backslash. -y overwrites a PNG left by
  // an earlier call of the same index and width.
  test_media::run("ffmpeg -y -i '" + file + "' -vf 'select=eq(n\\," + std::to_string(index) + ")" + scale +
                  "' -frames:v 1 '" + png.string() + "'");
  std::ifstream in(png, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  return engine::render::PixelImage::decode(bytes).value_or(engine::render::PixelImage());
}

// Averages the absolute difference over R, G and B in steps of 0 to 255 and leaves alpha out.
// Pictures that differ by 18 in one channel and agree in the other two give 6.0. The loops run
// over the size of `a`, so `b` must be at least as large.
double mean_difference(const engine::render::PixelImage& a, const engine::render::PixelImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const auto p = a.at(x, y), q = b.at(x, y);
      for (int c = 0; c < 3; ++c) sum += std::abs(int(p[c]) - int(q[c]));
    }
  return sum / (3.0 * a.width() * a.height());
}

// Owns a runtime and the modules running on it. `rt` is declared before `modules_`, so it outlives
// the scope that was given a reference to it.
class VideoOnScreen : public ::testing::Test {
 protected:
  void SetUp() override { start(320, 180); }
  void start(int width, int height) {
    engine::Config config;
    config.headless = true;
    config.screen_width = width;
    config.screen_height = height;
    modules_ = std::make_unique<engine::ModuleScope>(rt, config, std::initializer_list<engine::Module>{engine::Module::ui});
    // The scope was asked for ui alone; this shows that render came up with it, which
    // capture_frame needs.
    ASSERT_TRUE(modules_->holds(engine::Module::render));
  }
  void TearDown() override { modules_.reset(); }
  engine::Runtime rt;
  std::unique_ptr<engine::ModuleScope> modules_;
};

}  // namespace

// Each kind of file: the app's H.264 in 4:2:0, full-resolution colour (converted for the
// texture) and another codec and container.
class VideoOnScreenKinds : public VideoOnScreen, public ::testing::WithParamInterface<const char*> {};

// A name other than the two h264 ones ends as the VP9 file, so a new kind needs its own branch
// above the last line.
std::string file_of_kind(const std::string& kind) {
  if (kind == "h264 420") return test_media::clip();
  if (kind == "h264 444") return test_media::make("clip444.mp4", "-c:v libx264 -pix_fmt yuv444p -c:a aac");
  return test_media::make("clip.webm", "-c:v libvpx-vp9 -deadline realtime -c:a libopus");
}

TEST_P(VideoOnScreenKinds, ThePictureFillsTheImageOnceItIsReady) {
  const std::string file = file_of_kind(GetParam());
  Object* canvas = Object::spawn("Canvas");
  canvas->rect() = engine::RectTransform{};
  canvas->add_component<engine::ui::Canvas>();
  Object* screen = Object::spawn("Screen", canvas);
  screen->rect() = engine::RectTransform{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  auto* image = screen->add_component<engine::ui::RawImage>();

  Object* video = Object::spawn("Video");
  // Stays inactive until rawImage is set, so that whatever the component does on becoming active
  // already finds its image.
  video->set_active(false);
  auto* ctrl = video->add_component<MediaPlayerCtrl>();
  ctrl->rawImage = engine::Ref<engine::ui::RawImage>(image);
  video->set_active(true);
  ctrl->LoadVideo(file);

  rt.step(engine::kFixedStep);
  // Taken after a single step, while the image is still transparent; it serves below as proof that
  // nothing showed too early.
  const auto before = engine::render::capture_frame();
  for (int i = 0; i < 10 && image->color.a == 0.0f; ++i) rt.step(engine::kFixedStep);
  ASSERT_EQ(image->color.a, 1.0f);

  const auto shown = engine::render::capture_frame();
  // No step runs between the capture and this call, so frame() still names the picture that was
  // captured.
  const auto reference = reference_picture(file, ctrl->VideoPlayer()->frame());
  ASSERT_EQ(shown.width(), reference.width());
  ASSERT_EQ(shown.height(), reference.height());
  EXPECT_LT(mean_difference(shown, reference), 6.0);   // the same picture, up to colour conversion
  EXPECT_GT(mean_difference(before, reference), 40.0);  // nothing of it while transparent
}

INSTANTIATE_TEST_SUITE_P(Kinds, VideoOnScreenKinds, ::testing::Values("h264 420", "h264 444", "vp9 webm"),
                         test_support::PrintedCaseName{});

// Drawn larger than it is, every frame, as in a window: each picture is converted once at its
// own size and scaled onto the frame (bilinear, in RGB); it stays ffmpeg's picture scaled to
// that size (up to colour conversion and the scaling's rounding), picture after picture.
TEST_F(VideoOnScreen, APictureDrawnLargerIsTheScaledPictureFrameAfterFrame) {
  // SetUp has already started the modules at 320×180. The screen size goes in through the config,
  // so a larger screen takes a full restart.
  TearDown();
  start(640, 360);
  // This setting belongs to the render system and not to the fixture, so restarting the modules is
  // no substitute for the reset on the last line.
  engine::render::set_headless_drawing(true);
  const std::string file = test_media::clip();
  Object* canvas = Object::spawn("Canvas");
  canvas->rect() = engine::RectTransform{};
  canvas->add_component<engine::ui::Canvas>();
  Object* screen = Object::spawn("Screen", canvas);
  screen->rect() = engine::RectTransform{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  auto* image = screen->add_component<engine::ui::RawImage>();
  Object* video = Object::spawn("Video");
  video->set_active(false);
  auto* ctrl = video->add_component<MediaPlayerCtrl>();
  ctrl->rawImage = engine::Ref<engine::ui::RawImage>(image);
  video->set_active(true);
  ctrl->LoadVideo(file);
  for (int i = 0; i < 10 && image->color.a == 0.0f; ++i) rt.step(engine::kFixedStep);
  ASSERT_EQ(image->color.a, 1.0f);

  std::int64_t last = -1;
  for (int i = 0; i < 12; ++i) {
    rt.step(engine::kFixedStep);
    const std::int64_t index = ctrl->VideoPlayer()->frame();
    // A picture lasts two steps of 1/60 s in this clip, so about half the rounds would repeat a
    // comparison and its ffmpeg run.
    if (index == last) continue;
    last = index;
    const auto shown = engine::render::capture_frame();
    const auto reference = reference_picture(file, index, 640, 360);
    ASSERT_EQ(shown.width(), reference.width());
    EXPECT_LT(mean_difference(shown, reference), 6.0) << "picture " << index;
  }
  // Twelve steps at two per picture pass about six pictures; an index above 2 proves that the loop
  // compared moving video and not one still.
  EXPECT_GT(last, 2);
  EXPECT_EQ(image->texture->drawn_size(), std::make_pair(640, 360));
  engine::render::set_headless_drawing(false);
}
