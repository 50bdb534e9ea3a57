#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "engine/core/time.hpp"
#include "engine/video/media_decoder.hpp"
#include "engine/video/playback.hpp"
#include "test_media.hpp"

using engine::video::Playback;
using Kind = Playback::EventKind;

namespace {

// Removes the folder of generated media once, after the last test, since the tests share the clips
// in it. The error code overload keeps a failed removal from throwing.
class CleanUp : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(test_media::folder(), ec);
  }
};
// Registering in a global's initialiser gets it done before the tests run. The test framework
// takes ownership of the object, so it must not be deleted here.
[[maybe_unused]] auto* const clean_up = ::testing::AddGlobalTestEnvironment(new CleanUp);

constexpr double kStep = engine::kFixedStep;

// A headless player and the notifications it has raised.
struct Headless {
  Playback player{Playback::Options{}};
  std::vector<Playback::Event> events;

  explicit Headless(const std::string& path) { player.set_source(path); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      for (auto& e : player.update(kStep)) events.push_back(e);
  }
  int count(Kind kind) const {
    int n = 0;
    for (const auto& e : events) n += e.kind == kind;
    return n;
  }
  // Plays from the start until `seconds` of virtual time have passed.
  void play_for(double seconds) {
    // The two extra steps do not move the clock, so after play_for(0.5) the time is 0.5 and not
    // two steps later.
    player.play();
    step();  // prepared
    step();  // first picture
    // Rounding matters because the division can come out just below a whole number, and truncating
    // would then lose a step.
    step(static_cast<int>(std::lround(seconds / kStep)));
  }
};

// Gives the number of the picture due at time t in a 30 fps clip, counting from 1; 0 is left for
// no picture yet. The small addition keeps a time on a picture boundary from falling back to the
// picture before: 0.5 s gives 15 + 1 = 16.
std::int64_t picture_at(double t) { return static_cast<std::int64_t>(std::floor(t * 30 + 1e-6)) + 1; }

}  // namespace

TEST(Playback, PreparesOnceAndDescribesTheFile) {
  Headless h(test_media::clip());
  h.player.prepare();
  h.step();
  h.player.prepare();  // already prepared: no second notification
  h.player.play();
  h.player.prepare();
  h.step(3);
  ASSERT_EQ(h.count(Kind::prepared), 1);
  EXPECT_EQ(h.events.front().kind, Kind::prepared);
  const auto& info = h.player.info();
  EXPECT_EQ(info.width, 320);
  EXPECT_EQ(info.height, 180);
  EXPECT_NEAR(info.frame_rate, 30, 1e-9);
  EXPECT_TRUE(info.has_audio);
  EXPECT_NEAR(h.player.length(), 2.0, 0.05);
  EXPECT_EQ(h.player.frame().width(), 320);
}

TEST(Playback, BadSourcesReportOneClearError) {
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {test_media::missing(), "video file not found"},
      {test_media::text_file(), "not a playable video"},
      {test_media::broken(), "broken video stream"},
      {"", "no video file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A single error and nothing else is expected, even for the broken stream whose header is
    // intact. Preparing therefore may not report success before the stream itself has proved
    // playable.
    Headless h(c.path);
    h.player.play();
    h.step(5);
    ASSERT_EQ(h.events.size(), 1u);
    EXPECT_EQ(h.events[0].kind, Kind::error);
    EXPECT_NE(h.events[0].message.find(c.expected), std::string::npos) << h.events[0].message;
    EXPECT_FALSE(h.player.is_prepared());
    EXPECT_FALSE(h.player.is_playing());
    EXPECT_EQ(h.player.frame_number(), 0);
  }
}

TEST(Playback, AStreamThatBreaksHalfwayPlaysUpToTheDamageThenReportsIt) {
  Headless h(test_media::broken_halfway());
  h.player.play();
  // 150 updates are 2.5 s of virtual time, more than the 2 s clip, so the damaged half is certain
  // to be reached.
  h.step(150);
  ASSERT_EQ(h.events.size(), 2u);
  EXPECT_EQ(h.events[0].kind, Kind::prepared);
  EXPECT_EQ(h.events[1].kind, Kind::error);
  EXPECT_NE(h.events[1].message.find("broken video stream"), std::string::npos);
  EXPECT_GT(h.player.frame_number(), 10);  // the good part was shown
  EXPECT_FALSE(h.player.is_playing());
}

TEST(Playback, HeadlessFramesFollowTheVirtualClockTheSameEveryRun) {
  // Each run builds a new player, so nothing carries over; the two lists must match update by
  // update even though decoding speed may differ.
  auto record = [] {
    Headless h(test_media::clip());
    h.player.play();
    std::vector<std::int64_t> numbers;
    for (int i = 0; i < 100; ++i) {
      h.step();
      numbers.push_back(h.player.frame_number());
    }
    return numbers;
  };
  const auto first = record();
  EXPECT_EQ(first, record());
  // Frame 0 prepares, frame 1 shows the first picture, then the picture due at the clock.
  EXPECT_EQ(first[0], 0);
  // The clock at update i is (i - 1) steps: update 1 is at 0 s and shows picture 1, and update 3
  // is at 2/60 s and shows picture 2.
  for (std::size_t i = 1; i < first.size(); ++i)
    ASSERT_EQ(first[i], picture_at(static_cast<double>(i - 1) * kStep)) << "update " << i;
}

TEST(Playback, SeekLandsOnThePictureOnScreenAtTheTarget) {
  // Targets between key frames, on a picture boundary, at both ends and past the end.
  const double targets[] = {0.0, 0.2, 0.5, 1.0, 1.234, 1.75, 1.99, 5.0};
  Headless h(test_media::clip());
  h.play_for(0.3);
  for (double target : targets) {
    SCOPED_TRACE(target);
    const int before = h.count(Kind::seek_completed);
    h.player.seek(target);
    EXPECT_TRUE(h.player.is_seeking());
    h.step();
    EXPECT_EQ(h.count(Kind::seek_completed), before + 1);
    // A target past the end, such as 5.0, is clamped to the length of the clip.
    const double t = std::min(target, h.player.length());
    EXPECT_DOUBLE_EQ(h.player.time(), t);
    const auto& f = h.player.frame();
    EXPECT_LE(f.pts, t + 1e-3);
    // The picture must still be on screen at the target, not merely start before it. The cap of
    // 1.99 is for targets at the end, where the clip's length may lie at or beyond the end of the
    // last picture.
    EXPECT_GT(f.pts + f.duration, std::min(t, 1.99));
  }
}

TEST(Playback, RapidSeeksSettleOnTheLastTarget) {
  Headless h(test_media::clip());
  h.play_for(0.2);
  h.player.pause();
  // No update runs between the four calls, so they must merge into one seek with one notification.
  for (double t : {0.4, 1.6, 0.9, 1.3}) h.player.seek(t);  // a finger dragging the seek bar
  h.step(3);
  EXPECT_EQ(h.count(Kind::seek_completed), 1);
  EXPECT_DOUBLE_EQ(h.player.time(), 1.3);
  EXPECT_EQ(h.player.frame_number(), picture_at(1.3));
}

TEST(Playback, PausedSeekMovesThePictureButDoesNotResume) {
  Headless h(test_media::clip());
  h.play_for(0.5);
  h.player.pause();
  h.player.seek(1.5);
  h.step(10);
  EXPECT_EQ(h.player.frame_number(), picture_at(1.5));
  EXPECT_DOUBLE_EQ(h.player.time(), 1.5);
  EXPECT_TRUE(h.player.is_paused());
  EXPECT_FALSE(h.player.is_playing());
}

TEST(Playback, PauseKeepsThePositionAndResumeGoesOnFromIt) {
  Headless h(test_media::clip());
  h.play_for(0.5);
  const double at = h.player.time();
  const auto picture = h.player.frame_number();
  h.player.pause();
  // 45 updates would be 0.75 s of playing; neither the clock nor the picture may move while
  // paused.
  h.step(45);
  EXPECT_DOUBLE_EQ(h.player.time(), at);
  EXPECT_EQ(h.player.frame_number(), picture);
  h.player.play();
  h.step(30);
  EXPECT_NEAR(h.player.time(), at + 0.5, 1e-6);
  EXPECT_EQ(h.player.frame_number(), picture_at(at + 0.5));
}

TEST(Playback, EndIsReachedOnceAndPlayRestartsFromTheStart) {
  Headless h(test_media::clip());
  h.play_for(2.5);
  EXPECT_EQ(h.count(Kind::end_reached), 1);
  EXPECT_FALSE(h.player.is_playing());
  // Two seconds at 30 fps make 60 pictures, and the last one stays up after the end.
  EXPECT_EQ(h.player.frame_number(), 60);
  h.player.play();
  h.step(2);
  EXPECT_TRUE(h.player.is_playing());
  EXPECT_EQ(h.player.frame_number(), 1);
  EXPECT_EQ(h.count(Kind::seek_completed), 0);  // an internal restart is not a caller's seek
}

TEST(Playback, LoopingStartsOverAtEveryEnd) {
  Headless h(test_media::clip());
  h.player.set_looping(true);
  // The 2 s clip ends at about 2 s and 4 s, which leaves about 1 s of the third pass, near picture
  // 30. The wide bounds below allow for a clip that is slightly longer than 2 s.
  h.play_for(5.0);
  EXPECT_EQ(h.count(Kind::end_reached), 2);
  EXPECT_TRUE(h.player.is_playing());
  EXPECT_EQ(h.count(Kind::seek_completed), 0);
  EXPECT_GT(h.player.frame_number(), 15);
  EXPECT_LT(h.player.frame_number(), 45);
}

TEST(Playback, StopClosesAndPrepareOpensAgain) {
  Headless h(test_media::clip());
  h.play_for(1.0);
  h.player.stop();
  EXPECT_FALSE(h.player.is_prepared());
  EXPECT_EQ(h.player.frame_number(), 0);
  EXPECT_DOUBLE_EQ(h.player.time(), 0);
  h.player.prepare();
  h.step();
  // The count includes the notification from the first opening, so 2 means that stop() really
  // closed the file and prepare() opened it again.
  EXPECT_EQ(h.count(Kind::prepared), 2);
  h.player.play();
  h.step();
  EXPECT_EQ(h.player.frame_number(), 1);
}

TEST(Playback, SoundComesThroughTheSourceWithVolumeAndMute) {
  Headless h(test_media::clip());
  h.play_for(0.2);
  auto& source = *h.player.audio();
  std::vector<float> buf(2 * 2400);
  auto peak = [&] {
    std::size_t got = 0;
    // A read may return fewer frames than asked for while more sound is still on its way, so the
    // loop keeps collecting, with a limit on tries so that it cannot hang.
    for (int tries = 0; tries < 1000 && got < 2400; ++tries) {
      got += source.read(buf.data() + 2 * got, 2400 - got);
      if (got < 2400) std::this_thread::yield();
    }
    float p = 0;
    for (std::size_t i = 0; i < 2 * got; ++i) p = std::max(p, std::fabs(buf[i]));
    return p;
  };
  const float full = peak();
  EXPECT_GT(full, 0.05f);
  // No update follows the change of volume, mute or pause, so each must act on the very next read
  // of the source.
  h.player.set_volume(0.5f);
  EXPECT_NEAR(peak(), full * 0.5f, full * 0.1f);
  h.player.set_muted(true);
  EXPECT_EQ(peak(), 0.0f);
  h.player.pause();
  EXPECT_EQ(source.read(buf.data(), 100), 0u);
}

// Steps a real-clock player without letting frame time pass until it is prepared or failed.
static void prepare_on_the_real_clock(Playback& player) {
  // The loop ends on failure as well as on success, so callers check is_prepared() afterwards.
  while (player.is_preparing()) {
    player.update(0);
    std::this_thread::yield();
  }
}

TEST(Playback, WithARealClockTheSoundLeadsThePicture) {
  Playback player(Playback::Options{false, 48000, 0, 6});
  player.set_source(test_media::clip());
  player.play();
  prepare_on_the_real_clock(player);
  ASSERT_TRUE(player.is_prepared());
  // The mixer takes 0.75 s of sound while the frames report no time passing.
  std::vector<float> buf(2 * 48000);
  std::size_t taken = 0;
  player.update(0);
  // 36000 frames at 48000 per second are 0.75 s. They are taken in pieces of at most 480 frames,
  // or 10 ms, and the tolerance below is just over one such piece.
  while (taken < 36000) {
    taken += player.audio()->read(buf.data(), std::min<std::size_t>(36000 - taken, 480));
    player.update(0);
    std::this_thread::yield();
  }
  player.update(0);
  EXPECT_NEAR(player.time(), 0.75, 0.011);
}

TEST(Playback, WithARealClockAndNoMixerTimeRunsOnTheFrames) {
  Playback player(Playback::Options{false, 48000, 0, 6});
  player.set_source(test_media::clip());
  player.play();
  prepare_on_the_real_clock(player);
  ASSERT_TRUE(player.is_prepared());
  // This update only puts up the first picture and leaves the time at 0, so the ten that follow
  // add up to exactly 1.0 s.
  player.update(0.1);  // first picture
  for (int i = 0; i < 10; ++i) player.update(0.1);
  EXPECT_NEAR(player.time(), 1.0, 1e-9);
}

// Sound that nobody takes (a browser page whose sound is not allowed yet): past the first
// wait for the mixer, the rest of the sound is dropped at once, and a video longer than the
// sound buffer (two seconds) ends when its frames have run its length, not many times later.
TEST(Playback, WithARealClockAndNoMixerAVideoLongerThanTheSoundBufferEndsOnTime) {
  Playback player(Playback::Options{false, 48000, 0, 6});
  player.set_source(test_media::make("clip_4s.mp4", "-c:v libx264 -pix_fmt yuv420p -g 15 -c:a aac", 4));
  player.play();
  prepare_on_the_real_clock(player);
  ASSERT_TRUE(player.is_prepared());
  const double length = player.length();
  ASSERT_GT(length, 3.5);
  bool ended = false;
  double clock = 0;
  // Frames of 1/60 s on the real clock, up to a second past the end.
  while (!ended && clock < length + 1.0) {
    std::this_thread::sleep_for(std::chrono::microseconds(16667));
    clock += 1.0 / 60;
    for (const auto& e : player.update(1.0 / 60)) ended = ended || e.kind == Playback::EventKind::end_reached;
  }
  EXPECT_TRUE(ended) << "the video had not ended " << clock << " s into its " << length << " s";
}

// Decoder threads grow with the picture: one for the app's own small videos, enough for 1080p,
// never more than the cores or sixteen.
TEST(DecoderThreads, OnePer640x360OfPictureUpToTheCores) {
  // The library may report 0 cores when it cannot tell, so at least one is assumed.
  const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  struct Case {
    int width, height, threads;
  };
  // 1920x1080 holds nine times the pixels of 640x360, hence 9 threads. 3840x2160 holds 36 times as
  // many and is cut to 16, while sizes below 640x360 still get one.
  for (const Case c : {Case{1, 1, 1}, Case{320, 180, 1}, Case{640, 360, 1}, Case{1280, 720, 4}, Case{1920, 1080, 9},
                       Case{3840, 2160, 16}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(engine::video::threads_for_picture(c.width, c.height), std::min(c.threads, cores));
  }
}
