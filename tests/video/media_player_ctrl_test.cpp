/*
 * Drives the video component with short test clips and checks its notifications, the visibility of
 * its image, seeking, pausing, scaling and its names in the type registry. The fixture connects a
 * player component to an image and writes each notification to a journal, so order and number can
 * be compared as text. Time moves only through step, in fixed frames, which makes positions exact.
 * Loading alone shows the first picture; tests that need playback to continue call PlayVideo from
 * the preparation handler or carry on from there.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/services.hpp"
#include "tests/engine/video/test_media.hpp"
#include "video/media_player_ctrl.hpp"
#include "video/register_types.hpp"

using engine::Object;
using engine::Runtime;
using Player = engine::video::VideoPlayer;

namespace {

// A video object as the video scenes build it: an image that shows the video and the
// component that drives the player, with every notification written to a journal.
class MediaPlayerCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object* image_object = Object::spawn("RawImage");
    image = image_object->add_component<engine::ui::RawImage>();
    Object* video = Object::spawn("Video");
    // The object stays inactive while the component is added and wired, so that it starts with its
    // image already set.
    video->set_active(false);
    ctrl = video->add_component<MediaPlayerCtrl>();
    ctrl->rawImage = engine::Ref<engine::ui::RawImage>(image);
    video->set_active(true);
    ctrl->prepareCompleted.add([this](Player*) { journal.push_back("prepared"); });
    ctrl->firstFrameReady.add([this](Player*) { journal.push_back("first frame"); });
    ctrl->loopPointReached.add([this](Player*) { journal.push_back("end"); });
    ctrl->errorReceived.add([this](Player*, const std::string& m) { journal.push_back("error: " + m); });
  }

  // One step is a sixtieth of a second, so 30 steps are half a second and 150 are 2.5 s, enough to
  // reach the end of the clip.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.step(engine::kFixedStep);
  }
  // Counts whole lines, so "end" does not include "end callback".
  int count(const std::string& line) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
  }
  // Loads with callbacks that write to the journal.
  void load(const std::string& path) {
    // The end callback comes before the start callback in the argument list. Both have the same
    // form, so swapping them would still compile.
    ctrl->LoadVideo(path, [this] { journal.push_back("end callback"); }, [this] { journal.push_back("start callback"); });
  }

  // Constructed with the fixture, before SetUp spawns objects that need a runtime.
  Runtime rt;
  engine::ui::RawImage* image = nullptr;
  MediaPlayerCtrl* ctrl = nullptr;
  std::vector<std::string> journal;
};

}  // namespace

TEST_F(MediaPlayerCtrlTest, CreatesItsPlayerAndStartsTransparent) {
  ASSERT_NE(ctrl->VideoPlayer(), nullptr);
  // The component puts its player on its own object, and nothing in the scene has to supply it.
  EXPECT_EQ(ctrl->object()->get_component<Player>(), ctrl->VideoPlayer());
  EXPECT_EQ(image->color, MediaPlayerCtrl::TRANSPER_COLOR);
  EXPECT_FALSE(ctrl->isPlay);
  EXPECT_FLOAT_EQ(ctrl->GetSeekBarValue(), 0.0f);  // no length yet
}

TEST_F(MediaPlayerCtrlTest, NotifiesInOrderFromLoadToEnd) {
  // As the video scenes do: play again from the preparation handler.
  ctrl->prepareCompleted.add([this](Player*) { ctrl->PlayVideo(); });
  load(test_media::clip());
  step(150);
  // At the start and at the end alike, the notification goes out before the callback given to
  // LoadVideo.
  EXPECT_EQ(journal, (std::vector<std::string>{"prepared", "first frame", "start callback", "end", "end callback"}));
  EXPECT_FALSE(ctrl->isUpdate);
  // At the end the player is left paused, and the component stops updating.
  EXPECT_TRUE(ctrl->VideoPlayer()->is_paused());
}

TEST_F(MediaPlayerCtrlTest, ImageStaysTransparentUntilAPictureExists) {
  load(test_media::clip());
  std::vector<std::int64_t> transparent_at;  // picture index seen while still transparent
  // Ends with the frame that makes the image visible, or after ten frames at the latest.
  for (int i = 0; i < 10 && image->color.a == 0.0f; ++i) {
    step();
    if (image->color.a == 0.0f) transparent_at.push_back(ctrl->VideoPlayer()->frame());
  }
  // The first picture (index 0) exists a frame before the image is shown.
  ASSERT_GE(transparent_at.size(), 2u);
  // The player reports -1 while it has no picture, then 0 for the first one. Both must be seen
  // while the image is still transparent, so an empty texture is never shown.
  EXPECT_EQ(transparent_at.front(), -1);
  EXPECT_EQ(transparent_at.back(), 0);
  EXPECT_EQ(image->color, (engine::Color{1, 1, 1, 1}));
  // The image appears one picture later, when the player has moved on to index 1.
  EXPECT_EQ(ctrl->VideoPlayer()->frame(), 1);
  ASSERT_NE(image->texture, nullptr);
  EXPECT_EQ(image->texture, ctrl->VideoPlayer()->texture());
  EXPECT_EQ(image->texture->width(), 320);
  EXPECT_EQ(count("first frame"), 1);
  EXPECT_FALSE(ctrl->VideoPlayer()->direct_audio_mute(0));  // muted only around the first picture
}

TEST_F(MediaPlayerCtrlTest, CallbacksFireAtMostOncePerLoad) {
  load(test_media::clip());
  step(150);
  // Replay the same load: stop the player and prepare it again.
  ctrl->StopVideo();
  // Goes to the player directly, past LoadVideo, so no callbacks are handed over again. The
  // notifications then come a second time, while the callbacks, already used up, stay at one.
  ctrl->VideoPlayer()->stop();
  ctrl->VideoPlayer()->prepare();
  step(150);
  EXPECT_EQ(count("prepared"), 2);
  EXPECT_EQ(count("end"), 2);
  EXPECT_EQ(count("start callback"), 1);
  EXPECT_EQ(count("end callback"), 1);
  // A new load with new callbacks fires them again, once.
  load(test_media::clip());
  step(150);
  EXPECT_EQ(count("start callback"), 2);
  EXPECT_EQ(count("end callback"), 2);
}

TEST_F(MediaPlayerCtrlTest, BadFilesOnlyRaiseAnError) {
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {{test_media::missing(), "error: video file not found"},
                        {test_media::broken(), "error: broken video stream"},
                        {test_media::text_file(), "error: not a playable video"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // With the journal emptied for each file, one single line shows that neither preparation nor a
    // picture or end was reported beside the error.
    journal.clear();
    load(c.path);
    step(5);
    ASSERT_EQ(journal.size(), 1u);
    // Searching backwards from position 0 is a test for the beginning, so details after the
    // expected text may differ.
    EXPECT_EQ(journal[0].rfind(c.expected, 0), 0u) << journal[0];
    EXPECT_EQ(image->color.a, 0.0f);
  }
}

TEST_F(MediaPlayerCtrlTest, SeekBarValueIsTheShareOfTheLength) {
  ctrl->prepareCompleted.add([this](Player*) { ctrl->PlayVideo(); });
  load(test_media::clip());
  step(3);
  // Paused, the position moves through seeks alone and not with the frames stepped below.
  ctrl->PauseVideo();
  const float fractions[] = {0.0f, 0.25f, 0.5f, 0.8f, 1.0f};
  for (float f : fractions) {
    SCOPED_TRACE(f);
    ctrl->SetSeekBarValue(f);
    EXPECT_TRUE(ctrl->isSeek);
    // The seek takes effect in the next frame, not within the call.
    step();
    const double length = ctrl->GetDuration();
    EXPECT_NEAR(ctrl->GetCurrentDuration(), length * f, 1e-6);
    // Repeats the calculation by way of percent: at 0.5 s of a 2 s clip, 0.5 / 0.02 is 25, and
    // times 0.01 gives 0.25.
    EXPECT_FLOAT_EQ(ctrl->GetSeekBarValue(),
                    static_cast<float>((ctrl->GetCurrentDuration() / (length / 100)) * 0.01));
    EXPECT_NEAR(ctrl->GetSeekBarValue(), f, 1e-6);
  }
  // Without handlers for the seek notification the seek flag stays set.
  EXPECT_TRUE(ctrl->isSeek);
  int seeks = 0;
  ctrl->seekCompleted.add([&](Player*) { ++seeks; });
  // With a handler attached, the finished seek is reported once and the flag is cleared.
  ctrl->SetSeekBarValue(0.5f);
  step();
  EXPECT_EQ(seeks, 1);
  EXPECT_FALSE(ctrl->isSeek);
}

TEST_F(MediaPlayerCtrlTest, PauseKeepsThePositionAndStopRewinds) {
  ctrl->prepareCompleted.add([this](Player*) { ctrl->PlayVideo(); });
  load(test_media::clip());
  step(40);
  ctrl->PauseVideo();
  const double at = ctrl->GetCurrentDuration();
  // 40 frames are about 0.67 s; the lower limit leaves room for the frames spent on loading.
  EXPECT_GT(at, 0.4);
  step(30);
  EXPECT_DOUBLE_EQ(ctrl->GetCurrentDuration(), at);
  ctrl->Play();  // resumes a paused player
  EXPECT_FALSE(ctrl->isPause);
  step(30);
  // 30 frames at 60 a second add exactly 0.5 s, so resuming neither skips nor repeats anything.
  EXPECT_NEAR(ctrl->GetCurrentDuration(), at + 0.5, 1e-6);
  ctrl->StopVideo();
  step();
  EXPECT_DOUBLE_EQ(ctrl->GetCurrentDuration(), 0.0);
  EXPECT_FALSE(ctrl->isPlay);
  EXPECT_FALSE(ctrl->isUpdate);
  // Stopping returns to the first picture and does not fall back to -1, the value for no picture.
  EXPECT_EQ(ctrl->VideoPlayer()->frame(), 0);
}

TEST_F(MediaPlayerCtrlTest, ResizeFollowsTheScreenOrientation) {
  struct Case {
    int width, height;
    float scale;
    MediaPlayerCtrl::orient orient;
    std::string log;
  };
  // An upright screen scales the image by width over height, 1080 / 1920 = 0.5625. Wide and square
  // screens keep a scale of 1, and the square one counts as horizontal.
  const Case cases[] = {
      {1080, 1920, 0.5625f, MediaPlayerCtrl::orient::Vertical, "fratio : 0.5625"},
      {1920, 1080, 1.0f, MediaPlayerCtrl::orient::Horizontal, "Horizontal"},
      {1000, 1000, 1.0f, MediaPlayerCtrl::orient::Horizontal, "fratio : 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    engine::device::set_screen_size(c.width, c.height);
    // Marks the end of the log so far, so a line written by an earlier case cannot satisfy the
    // check below.
    const std::size_t mark = engine::log::record_size();
    ctrl->Resize();
    const engine::Vec3 s = image->transform().scale;
    EXPECT_EQ(s, engine::Vec3(c.scale, c.scale, c.scale));
    EXPECT_EQ(ctrl->currentOrient, c.orient);
    EXPECT_EQ(ctrl->m_iOrgWidth, c.width);
    EXPECT_EQ(ctrl->m_iOrgHeight, c.height);
    EXPECT_TRUE(engine::log::record_contains_since(mark, c.log));
  }
}

TEST_F(MediaPlayerCtrlTest, SceneDataSeesTheFieldsAndOperationsByTheirNames) {
  // The fixture registers no types, so the lookup by name needs this call first.
  video::register_types(engine::TypeRegistry::global());
  const engine::TypeInfo* type = engine::TypeRegistry::global().find("MediaPlayerCtrl");
  ASSERT_NE(type, nullptr);
  // Both spellings, such as "isPlay" and "IsPlay", must resolve, since scene data may use either.
  for (const char* field : {"player", "rawImage", "videoPath", "isAutoPlay", "isLoop", "isPlay", "isPause", "isUpdate",
                            "isSeek", "m_iOrgWidth", "m_iOrgHeight", "currentOrient", "VideoRawImage", "IsPlay",
                            "IsPause", "IsSeek"})
    EXPECT_NE(type->field(field), nullptr) << field;
  for (const char* method : {"LoadVideo", "SetVideoUrl", "Play", "PlayVideo", "PauseVideo", "StopVideo", "SetVolume",
                             "GetDuration", "GetCurrentDuration", "SetSeekBarValue", "GetSeekBarValue",
                             "VideoRawImageTransper", "Init", "Resize"})
    EXPECT_NE(type->method(method), nullptr) << method;
  // Values read back as scene data and automation see them.
  ctrl->isPlay = true;
  // The value is set through the lower-case member and read through the upper-case name, so both
  // must stand for the same state. Here write means writing the field out as data.
  EXPECT_EQ(type->field("IsPlay")->write(*ctrl), true);
  // The orientation is written out as a number, so changing the order of the enum values would
  // change stored data.
  EXPECT_EQ(type->field("currentOrient")->write(*ctrl), 1);
  engine::ReadContext context;
  // Arguments come as a JSON array in parameter order.
  type->method("SetVolume")->call(*ctrl, engine::Json::array({0.5}), context);
  EXPECT_FLOAT_EQ(ctrl->VideoPlayer()->direct_audio_volume(0), 0.5f);
}
