/*
 * Checks that a log line keeps its text apart from the tag of the module that wrote it, both in
 * the in-memory record and in the log file. The fixture opens a file for each test and marks the
 * current end of the record. Tests then provoke messages and look them up by text among the lines
 * recorded after that mark. The file is compared line by line, tag included.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/dialogs.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/store/preferences.hpp"
#include "engine/tween/graphic_tweens.hpp"

namespace fs = std::filesystem;

namespace {

// Lines go to a log file of the test's own; the record and the file are read back.
class LogTags : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and other tests out of this directory.
    // Anything left under the same name is removed before the log is opened.
    dir = fs::temp_directory_path() / ("tobarin_log_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::log::set_stderr(false);
    ASSERT_TRUE(engine::log::open_file((dir / "run.log").string()));
    // Marks where this test's lines begin, so recorded() ignores whatever the process logged
    // earlier.
    start = engine::log::record_size();
  }
  void TearDown() override {
    // The stderr switch belongs to the logger, not to the fixture, so it has to be turned back on
    // for later tests.
    engine::log::set_stderr(true);
    fs::remove_all(dir);
  }

  // The recorded line holding `text`, or a line with an empty text.
  engine::log::Line recorded(const std::string& text) const {
    for (const auto& line : engine::log::record_since(start))
      if (line.text.find(text) != std::string::npos) return line;
    return {};
  }
  std::vector<std::string> file_lines() const {
    // The log is still open for writing here, so a line is visible only if the logger has already
    // flushed it.
    std::ifstream in(dir / "run.log");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  bool file_has(const std::string& line) const {
    for (const auto& l : file_lines())
      if (l == line) return true;
    return false;
  }

  fs::path dir;
  std::size_t start = 0;
};

TEST_F(LogTags, ALineFromAnEngineModuleCarriesItsTagAndKeepsItsText) {
  struct Case {
    const char* module;
    std::function<void(const fs::path&)> write;
    std::string text;  // the line's text, or its start when it names a path
    // When false, only the presence of the text and the tag are checked, as the rest of the line
    // varies.
    bool whole;
  };
  const std::vector<Case> cases = {
      {"core", [](const fs::path&) { engine::Runtime rt; rt.scenes().load("Nowhere"); },
       "Scene 'Nowhere' couldn't be loaded: it is not registered", true},
      {"device", [](const fs::path&) {
         engine::Runtime rt;  // the device's state is the runtime's
         engine::device::show_toast("hello");
       }, "toast: hello", true},
      {"tween", [](const fs::path&) { engine::tween::alpha(static_cast<engine::Object*>(nullptr), 1, 1); },
       "tween: alpha without an object", true},
      {"render", [](const fs::path& d) { engine::render::PixelImage().save_png((d / "none.png").string()); },
       "png: nothing to write to ", false},
      {"store",
       [](const fs::path& d) {
         // The string is never closed, so the JSON is torn. The temporary stream closes at the end
         // of this statement, which puts the bytes on disk before the store opens the file.
         std::ofstream(d / "prefs.json") << "{\"torn";
         engine::store::PreferenceStore store(d / "prefs.json");
       },
       "preferences: ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    c.write(dir);
    const engine::log::Line line = recorded(c.text);
    // An empty text means nothing was found, and the checks below would then compare a blank line.
    ASSERT_FALSE(line.text.empty()) << "no line " << c.text;
    EXPECT_EQ(line.module, c.module);
    if (c.whole) {
      EXPECT_EQ(line.text, c.text);
    }
    // The file shows the tag as its own field, the text after it as it was written.
    EXPECT_TRUE(file_has(std::string("[") + engine::log::level_name(line.level) + "] [" + c.module + "] " + line.text))
        << line.text;
  }
}

TEST_F(LogTags, AppLinesHaveNoTagAndAutomationReadsTheTextAlone) {
  engine::log::info("Load Scene: Home");
  // The tag is a template argument, so it is fixed at compile time for each module.
  engine::log::Module<"anim">::warning("clip: no sequence");
  EXPECT_TRUE(file_has("[info] Load Scene: Home"));
  EXPECT_TRUE(file_has("[warning] [anim] clip: no sequence"));
  // An application line has an empty module name, and the file shows no empty brackets for it.
  EXPECT_EQ(recorded("Load Scene").module, "");
  EXPECT_EQ(recorded("Load Scene").text, "Load Scene: Home");
  EXPECT_EQ(recorded("clip:").text, "clip: no sequence");
  EXPECT_TRUE(engine::log::record_contains_since(start, "clip: no sequence"));
}

}  // namespace
