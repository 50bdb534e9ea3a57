/*
 * Runs the screenshot saver in a headless world and checks what reaches the disk, the dialog, the
 * media scan list and the log. launch() builds the scene under a temporary folder and has to come
 * before save(), which presses the button and steps frames until a new dialog is logged. The clock
 * and the time zone are fixed, so file names can be compared exactly. The failure cases reuse the
 * same fixture with a blocked folder or a missing camera, and the last test checks the file name
 * function alone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "device/screen_shot.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/device/device.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/register_types.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/register_types.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/register_types.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/support/case_name.hpp"

namespace fs = std::filesystem;
using engine::render::PixelImage;

namespace {

constexpr const char* kGallery = "DCIM/Camera/토바린 한글 스마트 앱";
constexpr const char* kSaved = "이미지가 저장되었습니다.";
constexpr const char* kNotSaved = "이미지가 정상적으로 저장되지 않았습니다.";

// 2021-05-03 14:07:09 UTC.
std::chrono::system_clock::time_point capture_time() {
  std::tm t{};
  t.tm_year = 2021 - 1900;
  t.tm_mon = 4;
  t.tm_mday = 3;
  t.tm_hour = 14;
  t.tm_min = 7;
  t.tm_sec = 9;
  // timegm reads the fields as UTC whatever TZ says; mktime would move the instant when the file
  // name test switches to another zone.
  return std::chrono::system_clock::from_time_t(timegm(&t));
}

std::vector<unsigned char> read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  // With an error code, a folder that does not exist yields an empty set instead of throwing. The
  // failure test relies on this when nothing was written to the fallback folder.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.insert(e.path().filename().string());
  return names;
}

// A picture with four differently coloured quarters, so a flipped or blank capture shows.
std::shared_ptr<engine::render::Sprite> quarters_sprite() {
  PixelImage img(200, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      // Red top left, green top right, blue bottom left, yellow bottom right: a flip on either
      // axis puts another colour in each quarter.
      const bool right = x >= 100, bottom = y >= 100;
      img.set(x, y, !bottom ? (right ? std::array<std::uint8_t, 4>{40, 200, 60, 255} : std::array<std::uint8_t, 4>{230, 40, 40, 255})
                            : (right ? std::array<std::uint8_t, 4>{250, 220, 30, 255} : std::array<std::uint8_t, 4>{40, 80, 230, 255}));
    }
  return engine::render::Sprite::from_texture(engine::render::Texture::from_image(img), 50);
}

class ScreenShotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    // The process id and test name keep parallel runs apart. A parameterised test's name contains
    // a slash, so this path can be nested, which create_directories handles.
    dir_ = fs::temp_directory_path() / ("tobarin_shot_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    fs::create_directories(dir_ / "root");
    engine::log::set_stderr(std::getenv("TOBARIN_TEST_LOG") != nullptr);
    // The log record outlives a single test, so later searches start from this mark.
    log_start_ = engine::log::record_size();
  }
  void TearDown() override {
    // The module scope was built on *runtime_, so it goes first, and the files go once nothing in
    // the world can use them.
    modules_.reset();
    runtime_.reset();
    fs::remove_all(dir_);
  }

  // Starts the world with the gallery under `storage_root` and the scene: a main camera, a
  // screenshot camera (inactive) looking at the same picture, and the saver.
  void launch(const fs::path& storage_root, bool with_camera = true) {
    engine::Config c;
    c.headless = true;
    c.screen_width = 320;
    c.screen_height = 240;
    c.data_dir = (dir_ / "data").string();
    c.storage_root = storage_root.string();
    engine::config() = c;
    runtime_ = std::make_unique<engine::Runtime>();
    auto& registry = engine::TypeRegistry::global();
    engine::render::register_types(registry);
    engine::input::register_types(registry);
    engine::ui::register_types(registry);
    using engine::Module;
    modules_ = std::make_unique<engine::ModuleScope>(*runtime_, c, std::initializer_list<Module>{Module::ui, Module::device});
    // Only ui and device are requested; rendering has to come in with them, since the capture
    // needs it.
    ASSERT_TRUE(modules_->holds(Module::render));

    auto* main = engine::Object::spawn("Main Camera");
    main->set_tag("MainCamera");
    main->transform().position = {0, 0, -10};
    main->add_component<engine::render::Camera>()->background = {1, 1, 1, 1};
    auto* shot_camera = engine::Object::spawn("ScreenShotCamera");
    shot_camera->transform().position = {0, 0, -10};
    auto* cam = shot_camera->add_component<engine::render::Camera>();
    cam->background = {1, 1, 1, 1};
    cam->depth = -1;
    shot_camera->set_active(false);
    auto* picture = engine::Object::spawn("Picture");
    picture->add_component<engine::render::SpriteRenderer>()->sprite = quarters_sprite();

    auto* saver = engine::Object::spawn("ScreenShot");
    shot_ = saver->add_component<ScreenShot>();
    if (with_camera) shot_->obj_Camera = engine::Ref<engine::render::Camera>(cam);
    shot_->clock = capture_time;
    camera_object_ = shot_camera;
    // Gives the saver its start, in which it creates the gallery folder, before a test presses
    // anything.
    step(2);
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime_->step(engine::kFixedStep);
  }
  // Saves and steps until the saver's dialog is up.
  const engine::device::Dialog* save() {
    // Waits for the count to grow, not for a dialog to exist, because one from an earlier save may
    // still be up. After ten frames without a new one it gives up and returns whatever is current,
    // possibly null.
    const std::size_t before = shown_dialogs();
    shot_->ClickScreenShot();
    for (int i = 0; i < 10 && shown_dialogs() == before; ++i) step();
    return engine::device::current_dialog();
  }
  // Counts in the log because current_dialog() gives just one, while others can wait behind it. A
  // line counts when it starts with "dialog: " and also contains " | ".
  std::size_t shown_dialogs() const {
    std::size_t n = 0;
    for (const auto& line : engine::log::record_since(log_start_))
      if (line.text.starts_with("dialog: ") && line.text.find(" | ") != std::string::npos) ++n;
    return n;
  }
  bool logged(std::string_view text) const { return engine::log::record_contains_since(log_start_, text); }
  fs::path gallery() const { return dir_ / "root" / kGallery; }
  // Where the picture is kept when the gallery cannot be written: a device-style path rebuilt
  // below the data folder.
  fs::path fallback() const { return dir_ / "data" / "mnt/sdcard/DCIM/Camera/토바린 한글 스마트 앱"; }

  fs::path dir_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<engine::ModuleScope> modules_;
  ScreenShot* shot_ = nullptr;
  engine::Object* camera_object_ = nullptr;
  std::size_t log_start_ = 0;
};

TEST_F(ScreenShotTest, SavesWhatTheCameraSeesIntoTheGalleryAsAnRgbPng) {
  launch(dir_ / "root");
  EXPECT_TRUE(fs::is_directory(gallery()));  // made with its parents when the saver started
  EXPECT_TRUE(logged("!Directory.Exists: True"));
  EXPECT_TRUE(logged("CreateDirector"));
  EXPECT_TRUE(logged("Camera 폴더 생성됨  : " + gallery().string()));
  const PixelImage screen = engine::render::capture_frame();
  // The capture keeps the size the screen had when the saver started.
  engine::device::set_screen_size(400, 300);

  const auto* dialog = save();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title, "토바린 한글 스마트 앱");
  EXPECT_EQ(dialog->message, kSaved);
  ASSERT_EQ(dialog->buttons.size(), 1u);
  EXPECT_EQ(dialog->buttons[0].text, "확인");
  EXPECT_TRUE(camera_object_->active_self());

  const fs::path file = gallery() / "2021-05-03_14-07-09.png";
  EXPECT_EQ(names_in(gallery()), std::set<std::string>{file.filename().string()});
  EXPECT_TRUE(logged("myScreenshotLocation : " + file.string()));
  EXPECT_EQ(engine::device::scanned_media(), std::vector<std::string>{"file://" + file.string()});
  const auto bytes = read_bytes(file);
  // The PNG signature takes 8 bytes and the IHDR chunk 25, together 33. Inside IHDR the length,
  // type, width, height and bit depth fill 17 bytes, so the colour type is at index 8 + 17 = 25.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(fs::file_size(file), bytes.size());
  EXPECT_EQ(bytes[25], 2) << "colour type: 8-bit RGB without alpha";
  const auto picture = PixelImage::decode(bytes);
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->width(), 320);
  ASSERT_EQ(picture->height(), 240);
  // Counts pixels, not channels, hence the break. Differences up to 8 per channel pass, and alpha
  // is skipped because the file has none.
  int differing = 0;
  std::set<std::array<std::uint8_t, 4>> colours;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const auto a = picture->at(x, y), b = screen.at(x, y);
      colours.insert(a);
      for (int ch = 0; ch < 3; ++ch)
        if (std::abs(a[ch] - b[ch]) > 8) {
          ++differing;
          break;
        }
    }
  EXPECT_EQ(differing, 0) << "the saved picture is what the screen showed";
  EXPECT_GE(colours.size(), 5u) << "four quarters and the white background";
  // The middle of the picture is (160, 120), so this point is 20 pixels to the left and 20 up from
  // it.
  EXPECT_EQ(picture->at(140, 100)[0], 230);  // top-left quarter is red: not flipped

  ASSERT_TRUE(engine::device::press_dialog_button("확인"));
  EXPECT_TRUE(logged("Ok action callback-Save Complete"));
  EXPECT_FALSE(engine::device::dialog_shown());
}

TEST_F(ScreenShotTest, ALetterboxedCameraSavesOnlyWhatItSees) {
  launch(dir_ / "root");
  shot_->obj_Camera->viewport = {0, 0.125f, 1, 0.75f};  // 16:9 inside the 4:3 screen
  save();
  const auto picture = PixelImage::decode(read_bytes(gallery() / "2021-05-03_14-07-09.png"));
  ASSERT_TRUE(picture.has_value());
  // The viewport covers the full width and 0.75 of the 240 rows, which is 180, so the last row is
  // 179.
  EXPECT_EQ(picture->width(), 320);
  EXPECT_EQ(picture->height(), 180);
  EXPECT_EQ(picture->at(0, 0)[0], 255);  // the camera's white, not an undrawn band
  EXPECT_EQ(picture->at(0, 179)[0], 255);
}

TEST_F(ScreenShotTest, TwoSavesInTheSameSecondKeepBothPictures) {
  launch(dir_ / "root");
  // Pressed twice with no frame between and a fixed clock, so both captures want the same name and
  // the second must take " (2)".
  shot_->ClickScreenShot();
  save();
  const std::set<std::string> want{"2021-05-03_14-07-09.png", "2021-05-03_14-07-09 (2).png"};
  EXPECT_EQ(names_in(gallery()), want) << "both kept, no temporary file left";
  for (const auto& name : want) EXPECT_TRUE(PixelImage::decode(read_bytes(gallery() / name)).has_value()) << name;
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(engine::device::current_dialog(), nullptr);
    EXPECT_EQ(engine::device::current_dialog()->message, kSaved);
    ASSERT_TRUE(engine::device::press_dialog_button("확인"));
  }
  EXPECT_FALSE(engine::device::dialog_shown());
}

struct FailureCase {
  const char* what;
  std::string blocker;  // a file made at this path below the test folder ("" for none)
  bool with_camera;
  bool picture_kept;    // in the app's data
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class ScreenShotFailureTest : public ScreenShotTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ScreenShotFailureTest, ShowsTheFailureMessageAndNeverReportsSuccess) {
  const FailureCase& c = GetParam();
  if (!c.blocker.empty()) {
    // Has to happen before launch(), because the saver creates the gallery at its start. For the
    // blocker "root" the storage root itself becomes a file; for the gallery path the parents are
    // real folders and the last part is a file.
    fs::remove_all(dir_ / "root");
    fs::create_directories((dir_ / c.blocker).parent_path());
    std::ofstream(dir_ / c.blocker) << "not a folder";
  }
  launch(dir_ / "root", c.with_camera);
  for (int attempt = 0; attempt < 2; ++attempt) {  // the second save takes the same road
    const auto* dialog = save();
    ASSERT_NE(dialog, nullptr) << c.what;
    EXPECT_EQ(dialog->title, "토바린 한글 스마트 앱");
    EXPECT_EQ(dialog->message, kNotSaved) << c.what << ", save " << attempt + 1;
    ASSERT_TRUE(engine::device::press_dialog_button("확인"));
  }
  EXPECT_TRUE(logged("Ok action callback-Save Fail"));
  EXPECT_FALSE(logged("Ok action callback-Save Complete"));
  EXPECT_TRUE(engine::device::scanned_media().empty());
  // With a blocker there is no such directory and the && stops there; without a camera the folder
  // exists and has to be empty.
  EXPECT_FALSE(fs::is_directory(gallery()) && !names_in(gallery()).empty());
  // The clock stands still, so the second attempt needs the numbered name in the fallback folder
  // too. The picture is kept there although the dialog reports failure.
  const std::set<std::string> kept{"2021-05-03_14-07-09.png", "2021-05-03_14-07-09 (2).png"};
  EXPECT_EQ(names_in(fallback()), c.picture_kept ? kept : std::set<std::string>{}) << "nothing lost, no temporary file";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenShotFailureTest,
    ::testing::Values(FailureCase{"storage root is a file", "root", true, true},
                      FailureCase{"a file stands where the gallery folder goes", std::string("root/") + kGallery, true, true},
                      FailureCase{"no camera to render", "", false, false}),
    test_support::PrintedCaseName{});

TEST_F(ScreenShotTest, ResetReleasesTheCaptureAndSwitchesTheCameraOffTwoSecondsLater) {
  launch(dir_ / "root");
  save();
  ASSERT_TRUE(engine::device::press_dialog_button("확인"));
  EXPECT_NE(shot_->rt, nullptr);
  EXPECT_TRUE(shot_->screenShot.empty());  // released at the end of the capture
  shot_->Reset();
  EXPECT_EQ(shot_->rt, nullptr);
  // 110 and then 125 frames bracket the switch: at 60 frames a second, two seconds are 120.
  step(110);
  EXPECT_TRUE(camera_object_->active_self());
  step(15);
  EXPECT_FALSE(camera_object_->active_self());
}

TEST(ScreenShotFileName, IsTheLocalTimeOfTheCapture) {
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(ScreenShot::FileNameFor(capture_time()), "2021-05-03_14-07-09.png");
  // In POSIX notation the offset is what is added to local time to get UTC, so KST-9 is nine hours
  // ahead: 14:07:09 becomes 23:07:09.
  setenv("TZ", "KST-9", 1);
  tzset();
  EXPECT_EQ(ScreenShot::FileNameFor(capture_time()), "2021-05-03_23-07-09.png");
  setenv("TZ", "UTC", 1);
  tzset();
}

}  // namespace
