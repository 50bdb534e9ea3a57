/*
 * Tests the audio module as a running engine uses it: clips loaded by path, clip fields in scene
 * data, the audio source component, and the switch from the null device to an SDL device. The
 * fixture writes small media files to a temporary folder and starts the module headless, so
 * playback follows the stepped frames exactly. The AudioStart tests start it with a device allowed
 * and pick the SDL driver through environment variables. The type registry and the mixer are
 * reached through global functions, so each test pairs start() with stop() on its own runtime.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "tests/engine/audio/media_files.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/clip_codec.hpp"
#include "engine/audio/register_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_loader.hpp"

using engine::audio::Clip;

namespace {

// Scene data with clip fields.
class ClipHolder : public engine::Component {
 public:
  std::shared_ptr<Clip> clip;
  std::vector<std::shared_ptr<Clip>> clips;
};

class AudioModule : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& registry = engine::TypeRegistry::global();
    // The type has to be registered before build() runs, because scene data refers to it by this
    // name.
    registry.add<ClipHolder>("ClipHolder").field("clip", &ClipHolder::clip).field("clips", &ClipHolder::clips);
    engine::audio::register_types(registry);
    make_tone(dir.path() / "Sound/BtnSnd.ogg", 0.2);
    make_tone(dir.path() / "Sound/bgm.wav", 1.0);
    // It has the RIFF tag but ends after six bytes, so the file is found and the failure comes
    // from decoding.
    write_all(dir.path() / "Sound/broken.wav", {'R', 'I', 'F', 'F', 0, 0});
    runtime.resources().set_root(dir.path());
    engine::Config config;
    config.headless = true;
    engine::audio::start(runtime, config);
  }
  void TearDown() override { engine::audio::stop(runtime); }

  // Wraps `fields`, a complete JSON object, in a scene with a single ClipHolder. The resources are
  // passed along so that paths in the fields can be turned into clips.
  std::vector<std::shared_ptr<engine::Object>> build(const std::string& fields) {
    const auto doc = engine::parse_document(
        R"({"objects":[{"id":1,"name":"Holder","components":[{"type":"ClipHolder","fields":)" + fields + "}]}]}",
        "clips.json");
    return engine::build_objects(doc, "clips.json", &runtime.resources());
  }

  // Declared before the runtime and therefore destroyed after it, so the files exist for as long
  // as the runtime does.
  TempFolder dir;
  engine::Runtime runtime;
};

TEST_F(AudioModule, LoaderFindsClipsWithOrWithoutExtensionAndCachesThem) {
  auto& res = runtime.resources();
  auto a = res.load<Clip>("Sound/BtnSnd.ogg");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name(), "BtnSnd");
  EXPECT_EQ(a->path(), "Sound/BtnSnd.ogg");
  EXPECT_NEAR(a->length(), 0.2, 0.002);
  // Without an extension the loader finds bgm.wav by itself, and the clip's name carries neither
  // folder nor extension.
  auto b = res.load<Clip>("Sound/bgm");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->name(), "bgm");
  // Compares pointers: a second load must return the same clip object, not an equal copy.
  EXPECT_EQ(res.load<Clip>("Sound/BtnSnd.ogg"), a);
}

TEST_F(AudioModule, LoaderRefusesMissingBrokenAndEscapingPathsWithALogLine) {
  struct Case {
    const char* path;
    const char* logged;
  };
  // The last two paths lead out of the resource root and must be turned down as such, with a
  // different message than a file that is merely absent.
  for (const Case c : {Case{"Sound/none.ogg", "not found"}, Case{"Sound/broken.wav", "cannot decode"},
                       Case{"../Sound/bgm.wav", "refusing"}, Case{"/etc/passwd", "refusing"}}) {
    // Marked anew for each case, so a line logged by an earlier path cannot satisfy this one.
    const auto start = engine::log::record_size();
    EXPECT_FALSE(runtime.resources().load<Clip>(c.path)) << c.path;
    EXPECT_TRUE(engine::log::record_contains_since(start, c.logged)) << c.path;
  }
}

TEST_F(AudioModule, SceneDataNamesClipsByPath) {
  auto roots = build(R"({"clip":"Sound/bgm.wav","clips":["Sound/BtnSnd.ogg",null,"Sound/bgm"]})");
  auto* holder = roots.at(0)->get_component<ClipHolder>();
  ASSERT_TRUE(holder && holder->clip);
  EXPECT_EQ(holder->clip->name(), "bgm");
  ASSERT_EQ(holder->clips.size(), 3u);
  EXPECT_EQ(holder->clips[0]->name(), "BtnSnd");
  // A null entry keeps its place in the list, so the clips after it do not move up.
  EXPECT_FALSE(holder->clips[1]);
  EXPECT_EQ(holder->clips[2]->name(), "bgm");

  const auto* field = engine::TypeRegistry::global().find("ClipHolder")->field("clips");
  // Writing gives back each path as the scene spelled it: "Sound/bgm" does not gain an extension,
  // although bgm.wav was what got loaded.
  EXPECT_EQ(field->write(*holder), engine::Json::parse(R"(["Sound/BtnSnd.ogg",null,"Sound/bgm"])"));
}

TEST_F(AudioModule, SceneDataWithABadClipIsRejected) {
  // A missing file, an undecodable file inside a list, and a value that is not a path. A direct
  // load only returns null for the first two; in scene data they stop the build.
  for (const char* fields : {R"({"clip":"Sound/none.ogg"})", R"({"clips":["Sound/broken.wav"]})", R"({"clip":5})"}) {
    EXPECT_THROW(build(fields), engine::SceneDataError) << fields;
  }
}

TEST_F(AudioModule, SourceFromSceneDataAndItsFieldsForAutomation) {
  const auto doc = engine::parse_document(
      R"({"objects":[{"id":1,"name":"Speaker","components":[{"type":"AudioSource",
          "fields":{"clip":"Sound/bgm.wav","loop":true,"volume":0.5,"position":24000}}]}]})",
      "speaker.json");
  auto roots = engine::build_objects(doc, "speaker.json", &runtime.resources());
  auto* source = roots.at(0)->get_component<engine::audio::AudioSource>();
  ASSERT_TRUE(source && source->clip());
  EXPECT_EQ(source->clip()->name(), "bgm");
  EXPECT_TRUE(source->loop());
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_EQ(source->position(), 24000u);
  EXPECT_FALSE(source->is_playing());

  const auto* type = engine::TypeRegistry::global().find("AudioSource");
  ASSERT_TRUE(type);
  engine::ReadContext ctx;
  // read() sets the component from JSON and write() returns its JSON. Setting "playing" to true
  // acts like a call to play().
  type->field("playing")->read(*source, true, ctx);
  EXPECT_TRUE(source->is_playing());
  EXPECT_EQ(type->field("clip")->write(*source), "Sound/bgm.wav");
  // Still the position from the scene, since no frame has been stepped since playback began.
  EXPECT_EQ(type->field("position")->write(*source), 24000);
}

TEST_F(AudioModule, SourceAdvancesByFrameTimeAndItsVoiceGoesWithTheObject) {
  auto clip = runtime.resources().load<Clip>("Sound/bgm.wav");
  ASSERT_TRUE(clip);
  // The frame counts below rest on this length: 48000 samples at 800 per frame are 60 frames.
  ASSERT_EQ(clip->samples(), 48000u);
  auto& mixer = engine::audio::mixer();
  const int voices_before = mixer.voices_in_use();

  engine::Object* holder = engine::Object::spawn("Speaker");
  auto* source = holder->add_component<engine::audio::AudioSource>();
  source->set_clip(clip);
  // The source takes its voice as soon as it has a clip, before it is played.
  EXPECT_EQ(mixer.voices_in_use(), voices_before + 1);
  source->play();
  // 59 frames reach 47200 samples, so the clip must still be playing; the next one completes it.
  for (int frame = 1; frame <= 59; ++frame) runtime.step(engine::kFixedStep);
  EXPECT_TRUE(source->is_playing());
  EXPECT_EQ(source->position(), 59u * 800u);
  runtime.step(engine::kFixedStep);
  EXPECT_FALSE(source->is_playing());
  EXPECT_EQ(source->position(), 48000u);

  holder->destroy();
  // The count is read after one more frame, so the voice has to be back by the end of the step
  // that follows destroy().
  runtime.step(engine::kFixedStep);
  EXPECT_EQ(mixer.voices_in_use(), voices_before);
}

}  // namespace

namespace {

// Steps frames (giving the device thread real time) until `done` holds.
template <class F>
bool step_until(engine::Runtime& runtime, F done) {
  // Up to 400 steps with 5 ms of sleep after each, which gives a device at least two seconds of
  // real time before the wait counts as failed.
  for (int i = 0; i < 400 && !done(); ++i) {
    runtime.step(engine::kFixedStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Asked once more after the loop, so a condition that came true on the very last step still
  // counts. `done` must therefore bear being called repeatedly.
  return done();
}

TEST(AudioStart, WithoutADeviceLogsOneLineAndRunsOnTheNullDevice) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::Runtime runtime;
  engine::Config config;
  config.headless = false;
  const auto start = engine::log::record_size();
  engine::audio::start(runtime, config);
  // The failure is not expected straight from start(); frames are stepped until its log line
  // appears.
  ASSERT_TRUE(step_until(runtime, [&] { return engine::log::record_size() > start; }));
  const auto lines = engine::log::record_since(start);
  ::unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("null device"), std::string::npos) << lines[0].text;
  EXPECT_FALSE(engine::audio::mixer().has_device());

  // 24000 stereo frames are half a second, which is 30 steps of 800 on the null device.
  auto clip = std::make_shared<Clip>("half", std::vector<float>(24000 * 2, 0.1f));
  engine::audio::AudioSource* source = engine::Object::spawn("Speaker")->add_component<engine::audio::AudioSource>();
  source->set_clip(clip);
  source->play();
  for (int i = 0; i < 30; ++i) runtime.step(engine::kFixedStep);
  EXPECT_FALSE(source->is_playing()) << "0.5 s is over after 30 frames";
  engine::audio::stop(runtime);
}

// With a window the device opens after the first frame; the null device plays until then, the
// device afterwards; stopping at any moment closes what was opened.
TEST(AudioStart, TheDeviceOpensAfterTheFirstFrameAndTakesOverTheSound) {
  // SDL's disk driver writes the sound to a file, so no sound hardware is needed. The folder is
  // declared outside both blocks and outlives their runtimes.
  TempFolder dir;
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", (dir.path() / "out.raw").c_str(), 1);
  engine::Config config;
  config.headless = false;
  {
    engine::Runtime runtime;
    engine::audio::start(runtime, config);
    EXPECT_FALSE(engine::audio::mixer().has_device()) << "not before the first frame";
    auto clip = std::make_shared<Clip>("second", std::vector<float>(48000 * 2, 0.1f));
    engine::audio::AudioSource* source = engine::Object::spawn("Speaker")->add_component<engine::audio::AudioSource>();
    source->set_clip(clip);
    source->play();
    runtime.step(engine::kFixedStep);
    ASSERT_TRUE(step_until(runtime, [] { return engine::audio::mixer().has_device(); }));
    // Taken just after the switch. It must be above zero, and it must grow further, which shows
    // that the device continues from the same place.
    const std::uint64_t at_switch = source->position();
    EXPECT_GT(at_switch, 0u) << "the null device played the first frames";
    EXPECT_TRUE(step_until(runtime, [&] { return source->position() > at_switch; })) << "the device plays on";
    engine::audio::stop(runtime);
    EXPECT_FALSE(engine::audio::mixer().has_device());
  }
  {
    engine::Runtime runtime;  // stopped while the device is still opening
    engine::audio::start(runtime, config);
    runtime.step(engine::kFixedStep);
    runtime.step(engine::kFixedStep);
    // No wait for has_device() here, unlike above: stop() has to cope with whatever stage the
    // opening has reached.
    engine::audio::stop(runtime);
    EXPECT_FALSE(engine::audio::mixer().has_device());
  }
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("SDL_DISKAUDIOFILE");
}

// SDL's audio set-up belongs on the thread that runs the frames (the browser's sound can only
// start there). SDL announces the devices it finds from the thread that starts its audio.
TEST(AudioStart, TheDeviceIsSetUpOnTheThreadThatRunsTheFrames) {
  TempFolder dir;
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", (dir.path() / "out.raw").c_str(), 1);
  struct Seen {
    // The watch runs on whichever thread adds the event, so the list is locked; a wrong thread is
    // just what the test wants to catch.
    std::mutex mutex;
    std::vector<std::thread::id> threads;
  } seen;
  // The lambda captures nothing, which lets it convert to SDL's plain function pointer; the list
  // reaches it through the user pointer instead.
  const SDL_EventFilter watch = [](void* user, SDL_Event* event) {
    if (event->type == SDL_AUDIODEVICEADDED) {
      auto* s = static_cast<Seen*>(user);
      std::lock_guard lock(s->mutex);
      s->threads.push_back(std::this_thread::get_id());
    }
    return 1;
  };
  // Added before start(), so an announcement made early in the set-up is not missed.
  SDL_AddEventWatch(watch, &seen);
  engine::Config config;
  config.headless = false;
  {
    engine::Runtime runtime;
    engine::audio::start(runtime, config);
    ASSERT_TRUE(step_until(runtime, [] { return engine::audio::mixer().has_device(); }));
    engine::audio::stop(runtime);
  }
  // SDL finds the watch by function and user pointer together, so both must match the call that
  // added it. It has to go before `seen` does.
  SDL_DelEventWatch(watch, &seen);
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("SDL_DISKAUDIOFILE");
  std::lock_guard lock(seen.mutex);
  // With an empty list the loop below would check nothing and pass.
  ASSERT_FALSE(seen.threads.empty()) << "the disk driver announces its device as audio starts";
  // step_until() runs the frames on the test's own thread, so that is the id expected.
  for (const std::thread::id id : seen.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
