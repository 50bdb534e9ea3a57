/*
 * Checks playback without a screen: which picture a step shows, how loud the process mixer renders
 * the sound, and that a component with auto play loads its path by itself. Time advances by fixed
 * steps, so the expected picture numbers follow from the count of steps and not from the clock.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/mixer.hpp"
#include "engine/core/runtime.hpp"
#include "engine/video/video_player.hpp"
#include "tests/engine/video/test_media.hpp"
#include "video/media_player_ctrl.hpp"

using engine::Object;
using engine::Runtime;
using engine::video::VideoPlayer;

namespace {

void step(Runtime& rt, int frames) {
  for (int i = 0; i < frames; ++i) rt.step(engine::kFixedStep);
}

// Loudest sample of what the process mixer makes of the next 10 ms.
float mixed_peak() {
  // Two channels of 480 samples, interleaved; render() is told the count per channel.
  std::vector<float> out(2 * 480);
  engine::audio::mixer().render(out.data(), 480);
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace

TEST(VideoPlayer, HeadlessRunsShowTheSamePicturesFrameByFrame) {
  // Builds a fresh Runtime on each call, so the second run starts from the same state as the
  // first.
  auto run = [] {
    Runtime rt;
    auto* player = Object::spawn("Video")->add_component<VideoPlayer>();
    player->set_url(test_media::clip());  // plays on enable only; ask for it
    player->play();
    std::vector<std::int64_t> pictures;
    for (int i = 0; i < 90; ++i) {
      rt.step(engine::kFixedStep);
      pictures.push_back(player->frame());
    }
    EXPECT_EQ(player->texture()->width(), 320);
    return pictures;
  };
  const auto first = run();
  EXPECT_EQ(first, run());
  // Step 1 shows no picture yet. Picture 0 comes with step 2, and 88 steps later, at 30 pictures a
  // second, 88 / 60 × 30 gives 44.
  EXPECT_EQ(first.front(), -1);
  EXPECT_EQ(first.back(), 44);  // 88 frames of 1/60 s after the first picture
}

TEST(VideoPlayer, SoundIsMixedWithTheComponentsVolume) {
  Runtime rt;
  Object* video = Object::spawn("Video");
  auto* ctrl = video->add_component<MediaPlayerCtrl>();
  ctrl->LoadVideo(test_media::clip());
  step(rt, 10);
  ASSERT_TRUE(ctrl->VideoPlayer()->is_playing());
  const float full = mixed_peak();
  EXPECT_GT(full, 0.05f);
  ctrl->SetVolume(0.25f);
  // The two peaks come from successive stretches of the sound, so they match only roughly; the
  // tolerance is 5 % of the full peak.
  EXPECT_NEAR(mixed_peak(), full * 0.25f, full * 0.05f);
  ctrl->SetVolume(0.0f);
  EXPECT_EQ(mixed_peak(), 0.0f);
  ctrl->SetVolume(1.0f);
  ctrl->PauseVideo();
  EXPECT_EQ(mixed_peak(), 0.0f);  // a paused video gives no sound
}

TEST(VideoPlayer, AutoPlayLoadsTheVideoPathWhenStarted) {
  Runtime rt;
  Object* video = Object::spawn("Video");
  // Path, auto play and listener are set while the object is inactive, because activation sets off
  // the loading that they must be in place for.
  video->set_active(false);
  auto* ctrl = video->add_component<MediaPlayerCtrl>();
  ctrl->isAutoPlay = true;
  ctrl->videoPath = test_media::clip();
  int prepared = 0;
  ctrl->prepareCompleted.add([&](VideoPlayer*) { ++prepared; });
  video->set_active(true);
  step(rt, 5);
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(ctrl->VideoPlayer()->url(), test_media::clip());
  EXPECT_GT(ctrl->VideoPlayer()->frame(), 0);
}
