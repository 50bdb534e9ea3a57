/*
 * Runs the intro from app start to the hand-over to the home scene, with a generated clip in place
 * of the built-in video. A launch goes from the Start scene to the Intro scene, where the
 * controller copies the video from StreamingAssets to the data folder and plays that copy. The
 * end, an error, a tap and a missing video all lead to the Loading scene. Calling launch() again
 * within a test acts as a restart, because the files in the data folder stay.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/ui/button.hpp"
#include "tests/core/app_harness.hpp"
#include "tests/engine/video/test_media.hpp"
#include "video/intro_video_controller.hpp"

namespace fs = std::filesystem;

namespace {

// The intro scene as scene data builds it: the video image, the player and the controller.
std::vector<std::shared_ptr<engine::Object>> intro_scene() {
  // The player and the controller share one RawImage. Just the root is returned, so the image and
  // the video must be parented to it to be part of the scene.
  auto root = engine::Object::create("Intro");
  auto image = engine::Object::create("VideoImage");
  auto* raw = image->add_component<engine::ui::RawImage>();
  image->set_parent(root.get());
  auto video = engine::Object::create("Video");
  auto* ctrl = video->add_component<MediaPlayerCtrl>();
  ctrl->rawImage = engine::Ref<engine::ui::RawImage>(raw);
  video->set_parent(root.get());
  auto* intro = root->add_component<IntroVideo_Controller>();
  intro->m_srcVideo = engine::Ref<MediaPlayerCtrl>(ctrl);
  intro->rawImage = engine::Ref<engine::ui::RawImage>(raw);
  return {root};
}

class Intro : public ::testing::Test {
 protected:
  Intro() : app(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    // The built-in video lies below appdata and its copy directly in the data folder. Both have
    // the same file name, so the tests can change one without touching the other.
    appdata = app.data_dir() / "appdata";
    fs::create_directories(appdata / "StreamingAssets");
    fs::copy_file(test_media::make("intro.mp4", "-c:v libx264 -pix_fmt yuv420p -g 15 -c:a aac", 1),
                  appdata / "StreamingAssets" / "vemo_b_kor_intro.mp4", fs::copy_options::overwrite_existing);
  }

  void launch() {
    engine::Config c;
    c.offline = true;
    c.app_data = appdata.string();
    app.launch(c, [](engine::SceneManager& scenes) {
      scenes.add("vemo_b_kor_Start", [] { return test_support::start_scene_roots(); });
      scenes.add("vemo_b_kor_Intro", intro_scene);
      scenes.add("vemo_b_kor_Loading", [] { return test_support::marker_scene("vemo_b_kor_Loading"); });
      scenes.load("vemo_b_kor_Start");
    });
    // A failed ASSERT leaves launch() but not the test that called it.
    ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Intro"; }, 100));
    app.step();  // the controller starts
  }
  IntroVideo_Controller* intro() {
    return app.runtime().find_root("Intro")->get_component<IntroVideo_Controller>();
  }
  fs::path copy() const { return app.data_dir() / "vemo_b_kor_intro.mp4"; }

  test_support::AppHarness app;
  fs::path appdata;
};

TEST_F(Intro, FirstStartCopiesThenPlaysAndTheEndGoesHome) {
  launch();
  EXPECT_TRUE(fs::exists(copy()));
  // The .part name must be gone once the copy is complete.
  EXPECT_FALSE(fs::exists(copy().string() + ".part"));
  ASSERT_TRUE(app.run_until([&] { return app.logged("OnReady!!!!!!!!!!!"); }, 300));
  ASSERT_TRUE(app.run_until([&] { return app.logged("OnFirstFrameReady"); }, 300));
  EXPECT_FLOAT_EQ(intro()->rawImage->color.a, 1.0f);
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Loading"; }, 600));
  EXPECT_TRUE(app.logged("OnEnd"));
  EXPECT_EQ(DataManager::current->nextSceneName, "vemo_b_kor_Home");
}

TEST_F(Intro, SecondStartPlaysTheExistingCopy) {
  launch();
  app.step();
  // An app update changes the intro in the read-only data; the copy stays.
  fs::copy_file(test_media::make("other.mp4", "-c:v libx264 -pix_fmt yuv420p -c:a aac", 2),
                appdata / "StreamingAssets" / "vemo_b_kor_intro.mp4", fs::copy_options::overwrite_existing);
  // The size tells the two videos apart: had the second launch copied again, it would be that of
  // the new file.
  const auto size = fs::file_size(copy());
  launch();
  EXPECT_EQ(fs::file_size(copy()), size);
  ASSERT_TRUE(app.run_until([&] { return app.logged("OnReady!!!!!!!!!!!"); }, 300));
}

std::string read_all(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_all(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

TEST_F(Intro, ADamagedCopyIsMadeAgainAndPlays) {
  // Each case starts from a fresh copy with its .sum file, damages one of them and launches again,
  // which must restore the built-in bytes.
  struct Case {
    const char* name;
    std::function<void(const fs::path& copy)> damage;
  };
  const std::vector<Case> cases = {
      {"zero bytes", [](const fs::path& c) { write_all(c, ""); }},
      {"first 4 KB only", [](const fs::path& c) { write_all(c, read_all(c).substr(0, 4096)); }},
      {"garbage of the same size",
       [](const fs::path& c) {
         std::string bytes = read_all(c);
         // XOR with a value other than zero changes each byte it touches, so the content differs
         // while the size stays equal; a check by size alone would miss it.
         for (std::size_t i = 0; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x33);
         write_all(c, bytes);
       }},
      {"no check beside it", [](const fs::path& c) { fs::remove(c.string() + ".sum"); }},
      // Reading the check fails (a folder of that name); the second one cannot even be replaced.
      {"its check unreadable",
       [](const fs::path& c) {
         fs::remove(c.string() + ".sum");
         fs::create_directory(c.string() + ".sum");
       }},
      {"its check unreadable and in the way",
       [](const fs::path& c) {
         fs::remove(c.string() + ".sum");
         // fs::remove deletes an empty folder but fails on one with something in it, so the inner
         // folder keeps the .sum name taken.
         fs::create_directories(c.string() + ".sum/inside");
       }},
  };
  const std::string builtin = read_all(appdata / "StreamingAssets" / "vemo_b_kor_intro.mp4");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(copy());
    // remove_all, because the last two cases turn the .sum into a folder, one of them not empty.
    fs::remove_all(copy().string() + ".sum");
    launch();
    ASSERT_TRUE(fs::exists(copy().string() + ".sum"));
    c.damage(copy());
    launch();
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both videos byte by byte on a
    // failure.
    EXPECT_TRUE(read_all(copy()) == builtin) << "the copy was made again";
    ASSERT_TRUE(app.run_until([&] { return app.logged("OnReady!!!!!!!!!!!"); }, 300));
    ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Loading"; }, 600));
    EXPECT_EQ(DataManager::current->nextSceneName, "vemo_b_kor_Home");
  }
}

TEST_F(Intro, AVideoThatCannotPlayGoesHomeAsAtItsEnd) {
  // The three contents are an empty file, 4096 letters and the first 4096 bytes of the real video.
  // The list is built before the loop body first overwrites the built-in file, so the third still
  // holds real data.
  for (const std::string& bytes : {std::string(), std::string(4096, 'x'), read_all(appdata / "StreamingAssets" /
                                                                                "vemo_b_kor_intro.mp4").substr(0, 4096)}) {
    SCOPED_TRACE(bytes.size());
    // With the copy gone, the launch has to take the broken built-in file. On the first round
    // there is none yet, which fs::remove accepts.
    fs::remove(copy());
    write_all(appdata / "StreamingAssets" / "vemo_b_kor_intro.mp4", bytes);
    launch();
    ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Loading"; }, 600));
    EXPECT_TRUE(app.logged("OnError: "));
    EXPECT_EQ(DataManager::current->nextSceneName, "vemo_b_kor_Home");
  }
}

TEST_F(Intro, ATapSkipsToTheHomeOnceTheCoverIsDown) {
  launch();
  EXPECT_FALSE(DataManager::isDupge);
  intro()->TouchBtnFn();
  EXPECT_TRUE(app.logged("Intro Cancle!!!!!"));
  // The limit is far below the 600 given to a video that plays to its end, so the scene change has
  // to come from the tap.
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Loading"; }, 30));
}

TEST_F(Intro, AMissingVideoStillLeadsHome) {
  // The fixture has already put the video there, so it is taken away before the launch. The failed
  // copy must leave no file behind and must not hold up the way home.
  fs::remove(appdata / "StreamingAssets" / "vemo_b_kor_intro.mp4");
  launch();
  EXPECT_TRUE(app.logged("Video copy error (WWW): "));
  EXPECT_FALSE(fs::exists(copy()));
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Loading"; }, 30));
}

}  // namespace
