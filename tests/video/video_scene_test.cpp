/*
 * Launches the app in its test harness, walks it from the start scene through the intro into a
 * video scene built in code, and checks the controller there. The target video and the scene to
 * return to travel through DataManager, so open_from sets both before it loads the scene. Tests
 * call the controller's handlers directly in place of touches, then step the app until a condition
 * holds or a step limit runs out.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/tween/module.hpp"
#include "tests/core/app_harness.hpp"
#include "tests/engine/video/test_media.hpp"
#include "engine/audio/mixer.hpp"
#include "video/sound_toggle_setting_video.hpp"
#include "video/video_controller.hpp"

namespace fs = std::filesystem;

namespace {

TEST(VideoTimeText, RoundsHalvesToEvenAndShowsMinutesAndSeconds) {
  // 185.5 lies between two whole seconds and goes to the even 186, hence 03:06, while 2.5 goes
  // down to 2. The 59.6 case shows that rounding comes before the split into minutes: 60 seconds
  // carry over to 01:00.
  const std::pair<double, const char*> cases[] = {
      {185.5, "03:06"}, {2.5, "00:02"}, {3.5, "00:04"}, {75.0, "01:15"}, {0.0, "00:00"}, {59.6, "01:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(Video_Controller::TimeText(seconds), text) << seconds;
}

// The video scene built in code: image, player, bars, buttons, seek bar and end popup.
std::vector<std::shared_ptr<engine::Object>> video_scene() {
  using engine::Object;
  auto root = Object::create("VideoScene");
  // Once the lambda returns, the parent link is what keeps the child alive, so the raw pointers
  // below are good for as long as root lives.
  auto add = [&](const char* name) {
    auto o = Object::create(name);
    o->set_parent(root.get());
    return o.get();
  };
  auto* raw = add("VideoImage")->add_component<engine::ui::RawImage>();
  auto* ctrl = add("Video")->add_component<MediaPlayerCtrl>();
  ctrl->rawImage = engine::Ref<engine::ui::RawImage>(raw);
  Object* top = add("TopUI");
  top->rect() = engine::RectTransform{};
  // The bar heights set how far the bars slide out: the first test expects this one beyond 170
  // upwards and the 200 high one beyond 190 downwards.
  top->rect()->size_delta = {0, 180};
  Object* bottom = add("BottomUI");
  bottom->rect() = engine::RectTransform{};
  bottom->rect()->size_delta = {0, 200};
  auto* slider = add("Seek")->add_component<engine::ui::Slider>();
  auto* bar = add("Bar")->add_component<engine::ui::ProgressBar>();
  auto* play = add("Play_Btn")->add_component<engine::ui::Button>();
  auto* pause = add("Pause_Btn")->add_component<engine::ui::Button>();
  Object* popup = add("EndPopup");
  Object* back = add("Back_Btn");
  // Wired completely before the scene is handed over, so the controller finds its references when
  // it starts. The time label stays unset on purpose of the first test, which checks that playback
  // works without it.
  auto* v = root->add_component<Video_Controller>();
  v->m_srcVideo = engine::Ref<MediaPlayerCtrl>(ctrl);
  v->rawImage = engine::Ref<engine::ui::RawImage>(raw);
  v->m_srcSlider = engine::Ref<engine::ui::Slider>(slider);
  v->enBar = engine::Ref<engine::ui::ProgressBar>(bar);
  v->playBtn = engine::Ref<engine::ui::Button>(play);
  v->pauseBtn = engine::Ref<engine::ui::Button>(pause);
  v->topUI = top->ref();
  v->bottomUI = bottom->ref();
  v->endPopup = popup->ref();
  v->backBtn = back->ref();
  return {root};
}

class VideoScene : public ::testing::Test {
 protected:
  VideoScene() : app(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    appdata = app.data_dir() / "appdata";
    fs::create_directories(appdata / "StreamingAssets");
    // The copy carries the name that open_from stores in videoUrl. -g 15 asks for a key frame at
    // least every 15 pictures, which keeps the decoding needed after a seek short.
    fs::copy_file(test_media::make("song.mp4", "-c:v libx264 -pix_fmt yuv420p -g 15 -c:a aac", 1),
                  appdata / "StreamingAssets" / "vemo_b_kor_titleSong.mp4", fs::copy_options::overwrite_existing);
  }

  // Opens the video scene the way the shelf's title-song tab does.
  void open_from(const std::string& back_scene) {
    engine::Config c;
    c.offline = true;
    c.app_data = appdata.string();
    app.launch(c, [](engine::SceneManager& scenes) {
      scenes.add("vemo_b_kor_Start", [] { return test_support::start_scene_roots(); });
      scenes.add("vemo_b_kor_Intro", [] { return test_support::marker_scene("vemo_b_kor_Intro"); });
      scenes.add("vemo_b_kor_Video", video_scene);
      scenes.add("vemo_b_kor_Loading", [] { return test_support::marker_scene("vemo_b_kor_Loading"); });
      scenes.load("vemo_b_kor_Start");
    }, {engine::Module::tween});
    // DataManager::current is dereferenced next, so the app must have come through its start scene
    // first.
    ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Intro"; }, 100));
    DataManager& dm = *DataManager::current;
    dm.SetDupgePopupVisible(false);  // as the intro does
    dm.videoUrl = "vemo_b_kor_titleSong.mp4";
    // Decides what the scene offers: coming from Main it shows a back button, coming from Home it
    // does not.
    dm.backSceneName = back_scene;
    app.runtime().scenes().load("vemo_b_kor_Video");
    ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Video"; }, 10));
    // Gives the new scene one more frame before a test looks at its state.
    app.step();
  }
  // Looks the controller up anew on each call and needs the video scene to be loaded; after
  // leaving it there is no such root to dereference.
  Video_Controller* video() { return app.runtime().find_root("VideoScene")->get_component<Video_Controller>(); }

  test_support::AppHarness app;
  fs::path appdata;
};

TEST_F(VideoScene, TheEndBringsTheBarsBackRewindsAndShowsThePopupThenPlayStartsAgain) {
  open_from("vemo_b_kor_Main");
  Video_Controller* v = video();
  EXPECT_TRUE(v->backBtn->active_self());
  ASSERT_TRUE(app.run_until([&] { return v->isPlay; }, 300));
  EXPECT_EQ(v->totalTime, nullptr);  // no labels in this scene; the rest still runs
  v->TouchBtnFn();                   // bars slide away
  // 40 steps are about two thirds of a second, time enough for the slide to reach its end.
  app.step(40);
  EXPECT_GT(v->topUI->rect()->anchored_position.y, 170.0f);
  EXPECT_LT(v->bottomUI->rect()->anchored_position.y, -190.0f);
  ASSERT_TRUE(app.run_until([&] { return v->endPopup->active_self(); }, 600));
  EXPECT_FALSE(v->isPlay);
  // The bars were hidden by the touch above, so positions of 0 prove that the end of the video
  // brought them back.
  EXPECT_FLOAT_EQ(v->topUI->rect()->anchored_position.y, 0.0f);
  EXPECT_FLOAT_EQ(v->bottomUI->rect()->anchored_position.y, 0.0f);
  EXPECT_FLOAT_EQ(v->GetSliderValue(), 0.0f);
  EXPECT_TRUE(v->playBtn->object()->active_self());
  EXPECT_FALSE(v->pauseBtn->object()->active_self());

  v->TouchPlayPauseBtn();  // from the end: a restart from 0
  ASSERT_TRUE(app.run_until([&] { return app.logged("영상 재생 시작됨"); }, 300));
  ASSERT_TRUE(app.run_until([&] { return v->isPlay; }, 300));
  EXPECT_FALSE(v->endPopup->active_self());
  // A position under half a second tells a restart from a resume at the end, where the video had
  // stopped.
  EXPECT_LT(v->m_srcVideo->GetCurrentDuration(), 0.5);
}

TEST_F(VideoScene, DraggingTheSeekBarWhilePausedMovesThePictureWithoutResuming) {
  open_from("vemo_b_kor_Main");
  Video_Controller* v = video();
  // isPlay is the controller's flag and is_playing the player's own. Waiting for both makes sure
  // that the next call pauses a running video and does not start one.
  ASSERT_TRUE(app.run_until([&] { return v->isPlay && v->m_srcVideo->VideoPlayer()->is_playing(); }, 300));
  v->TouchPlayPauseBtn();  // pause
  app.step(2);
  ASSERT_TRUE(v->m_srcVideo->IsPause());
  // The calls follow the order of a real drag: press, slider moved, drag, release.
  v->OnPointerDown();
  v->m_srcSlider->set_value(0.7f);
  v->OnDrag();
  v->OnPointerUp();
  // Half a second of steps, so that a playback resumed by the release would be noticed below.
  app.step(30);
  EXPECT_TRUE(v->m_srcVideo->IsPause());
  EXPECT_FALSE(v->m_srcVideo->VideoPlayer()->is_playing());
  EXPECT_NEAR(v->m_srcVideo->GetCurrentDuration(), 0.7 * v->m_srcVideo->GetDuration(), 0.1);
  EXPECT_FLOAT_EQ(v->enBar->value(), 0.7f);
}

TEST_F(VideoScene, SoundOffInTheVideoSceneSilencesTheWholeApp) {
  open_from("vemo_b_kor_Main");
  auto* toggle = app.runtime().find_root("VideoScene")->add_component<SoundToggleSetting_Video>();
  toggle->m_srcVideo = video()->m_srcVideo;
  // Lets the newly added toggle run a frame before it is used.
  app.step();
  toggle->SoundToggleChangedHandler();
  EXPECT_FALSE(toggle->GetIsOn());
  app.step();
  EXPECT_TRUE(DataManager::current->LoadIsMute_PP());
  EXPECT_FLOAT_EQ(engine::audio::mixer().master_volume(), 0.0f);  // applied by the app state every frame
  // The handler flips the state, so this second call turns the sound on again and the master
  // volume returns to 1.
  toggle->SoundToggleChangedHandler();
  app.step();
  EXPECT_FLOAT_EQ(engine::audio::mixer().master_volume(), 1.0f);
}

TEST_F(VideoScene, OpenedFromTheHomeHasNoBackButtonAndBackKeyDoesNotStickAfterLeaving) {
  open_from("vemo_b_kor_Home");
  EXPECT_FALSE(video()->backBtn->active_self());
  video()->GotoMainMenu();
  // The way out leads through the loading scene, with the real target left in nextSceneName.
  // Loading is a bare marker scene here, so the app stays there and the name can be checked.
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Loading"; }, 30));
  EXPECT_EQ(DataManager::current->nextSceneName, "vemo_b_kor_Home");
  EXPECT_FALSE(DataManager::isBack);
}

}  // namespace
