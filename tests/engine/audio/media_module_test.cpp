/*
 * Checks how the decoding module is found, loaded and asked for functions. One test loads it in
 * the background while several threads ask for the same function, then decodes a tone through the
 * pointer they got. Another goes through the ways an ask can fail and compares the error text with
 * the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/audio/clip.hpp"
#include "engine/audio/clip_decoding.hpp"
#include "engine/audio/media_library.hpp"
#include "engine/core/log.hpp"
#include "tests/engine/audio/media_files.hpp"

using engine::audio::DecodeClipFunction;
using engine::audio::DecodedClip;
using engine::audio::kDecodeClipFunction;
using engine::audio::MediaModule;

namespace {

namespace fs = std::filesystem;

fs::path real_module() {
  for (const fs::path& file : MediaModule::default_files())
    if (fs::exists(file)) return file;
  // An empty path means no candidate exists; the first test turns that into a failure of its own.
  return {};
}

TEST(MediaModule, TheBuildsModuleIsAmongTheFilesLookedFor) {
  EXPECT_FALSE(real_module().empty());
}

TEST(MediaModule, AFunctionAskedForWhileTheModuleLoadsWaitsForItAndDecodes) {
  TempFolder dir;
  const auto bytes = read_all(make_tone(dir.path() / "tone.wav", 0.25));
  // The first candidate does not exist, so loading has to move on to the second.
  MediaModule module({dir.path() / "absent.so", real_module()});
  module.start_loading();
  // Sized before the threads start: each one keeps a reference to its own element, which a growing
  // vector would invalidate.
  std::vector<void*> found(4, nullptr);
  std::vector<std::thread> askers;
  for (void*& f : found)
    askers.emplace_back([&module, &f] {
      std::string error;
      f = module.function(kDecodeClipFunction, error);
    });
  for (std::thread& t : askers) t.join();
  for (void* f : found) EXPECT_EQ(f, found.front());
  ASSERT_NE(found.front(), nullptr);

  DecodedClip clip;
  ASSERT_TRUE(reinterpret_cast<DecodeClipFunction>(found.front())(bytes.data(), bytes.size(), &clip)) << clip.error;
  // The tone is mono at 44100 Hz, but decoded samples are interleaved stereo at the mixer's rate,
  // hence the division by 2. A quarter second is 12000 frames, give or take 100.
  EXPECT_NEAR(static_cast<double>(clip.samples.size()) / 2, 0.25 * engine::audio::kSampleRate, 100);
}

TEST(MediaModule, WithoutTheModuleEveryAskSaysWhyAndTheLoadFailureIsLoggedOnce) {
  TempFolder dir;
  write_all(dir.path() / "not-a-library.so", {'h', 'e', 'l', 'l', 'o'});
  struct Case {
    std::vector<fs::path> files;
    const char* function;
    std::string why;
    bool logged;
  };
  const Case cases[] = {
      {{dir.path() / "absent.so"}, kDecodeClipFunction,
       "the media module is missing (looked for " + (dir.path() / "absent.so").string() + ")", true},
      {{dir.path() / "not-a-library.so", real_module()}, kDecodeClipFunction,
       "cannot load the media module " + (dir.path() / "not-a-library.so").string() + ": ", true},
      {{real_module()}, "no_such_function", "the media module has no no_such_function", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::size_t log_start = engine::log::record_size();
    MediaModule module(c.files);
    // The second ask must repeat the reason without adding a second log line.
    for (int ask = 0; ask < 2; ++ask) {
      std::string error;
      EXPECT_EQ(module.function(c.function, error), nullptr);
      // rfind from position 0 is a prefix test; the text after the prefix may vary, as with the
      // loader's own message.
      EXPECT_EQ(error.rfind(c.why, 0), 0u) << error;
    }
    int errors = 0;
    for (const auto& line : engine::log::record_since(log_start))
      if (line.level == engine::log::Level::error && line.text.find(c.why) != std::string::npos &&
          line.text.find("no sound or video can be decoded") != std::string::npos)
        ++errors;
    EXPECT_EQ(errors, c.logged ? 1 : 0);
  }
}

}  // namespace
