// A real window under Xvfb: the parent test runs this program again inside xvfb-run with
// TOBARIN_WINDOW_CHILD set, and the child opens the window and checks what it shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "engine/input/input_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "tests/render/headless_fixture.hpp"

namespace {

// The variable does double duty: its presence marks the child process, and its value is the path
// of the file the child writes on success.
bool in_child() { return std::getenv("TOBARIN_WINDOW_CHILD") != nullptr; }

TEST(Window, OpensUnderXvfbAndShowsTheScene) {
  if (in_child()) GTEST_SKIP() << "runs in the parent";
  ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0) << "xvfb-run (Debian xvfb) is needed";
  // On Linux this link names the running program, so the child is the same binary as the parent.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // The process id keeps test runs going on at the same time from sharing a mark file.
  const auto mark = std::filesystem::temp_directory_path() / ("tobarin_window_" + std::to_string(::getpid()));
  // A leftover file would make the check for the child's mark pass without the child having run.
  std::filesystem::remove(mark);
  // xvfb-run -a picks a free display number. The filter limits the child to WindowChild, so it
  // does not start a child of its own.
  const std::string cmd = "TOBARIN_WINDOW_CHILD='" + mark.string() + "' xvfb-run -a -s '-screen 0 1920x1080x24' '" + self +
                          "' --gtest_filter='WindowChild.*' --gtest_brief=1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "the window test failed inside Xvfb";
  // Exit code 0 is not proof enough, since a run in which tests were skipped or none matched the
  // filter also returns 0.
  EXPECT_TRUE(std::filesystem::exists(mark)) << "the window test did not run to its end";
  std::filesystem::remove(mark);
}

class WindowChild : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!in_child()) GTEST_SKIP() << "runs inside Xvfb only";
    // The config is shared by the process; starting from defaults keeps earlier settings out of
    // this test.
    engine::config() = engine::Config{};
    engine::config().headless = false;
    engine::config().screen_width = 960;
    engine::config().screen_height = 540;
    runtime_ = std::make_unique<engine::Runtime>();
    engine::ui::register_types();
    ASSERT_TRUE(engine::render::init(*runtime_, engine::config()));
    engine::input::init(*runtime_, engine::config());
    engine::ui::init(*runtime_, engine::config());
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp skipped, and then there is no runtime and nothing
    // was started.
    if (!runtime_) return;
    // Stops in the reverse order of the init calls; the runtime goes last because each of the
    // three was given it.
    engine::ui::stop();
    engine::input::stop();
    engine::render::stop();
    runtime_.reset();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) runtime_->step(engine::kFixedStep);
  }
  std::unique_ptr<engine::Runtime> runtime_;
};

TEST_F(WindowChild, DrawsClicksAndCloses) {
  // SDL could have fallen back on a driver without a window; x11 shows that the Xvfb display is in
  // use.
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
  EXPECT_FALSE(engine::render::headless());
  engine::Object* cam_obj = engine::Object::spawn("Main Camera");
  cam_obj->set_tag("MainCamera");
  cam_obj->transform().position = {0, 0, -10};
  cam_obj->add_component<engine::render::Camera>()->background = {0, 0, 1, 1};
  auto* sr = engine::Object::spawn("Red")->add_component<engine::render::SpriteRenderer>();
  // The 200×200 square leaves the corners of the 960×540 window to the blue background, so the
  // centre must be red and (3, 3) blue.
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
  // Relies on the engine's window having SDL id 1. Mouse events use window coordinates, so the
  // centre is taken from the window's size and not from the captured image.
  SDL_GetWindowSize(SDL_GetWindowFromID(1), &ww, &wh);
  // A step after each event puts press and release into separate frames, and together they must
  // count as one click.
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
  // Pushing merely queues the event; the request shows after the next step has read the queue.
  EXPECT_FALSE(runtime_->quit_requested());
  step();
  EXPECT_TRUE(runtime_->quit_requested());
  // Written at the very end and only if no check failed, so the parent can take the file as proof
  // of a complete run.
  if (!HasFailure()) std::ofstream(std::getenv("TOBARIN_WINDOW_CHILD")) << "done\n";
}

}  // namespace
