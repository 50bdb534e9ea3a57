// Every log line the engine writes goes through its module's tagged log: engine/<module>/log.hpp
// (or core::log in engine/core), never the untagged app log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Why the source of a file in engine/<module> writes untagged lines, or "" when it does not.
std::string untagged_lines(const std::string& module, const std::string& source) {
  // Group 1 is the word just before log:: with its colons, or empty for a bare call. The name must
  // be one of the four levels followed by a parenthesis, so log::record_since( does not count.
  static const std::regex call(R"((\w+::)?log::(debug|info|warning|error)\()");
  // Looks for the exact text of the include, so other spacing within it would not be recognised.
  const bool own_header = source.find("#include \"engine/" + module + "/log.hpp\"") != std::string::npos;
  for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it) {
    const std::string qualifier = (*it)[1].str();
    // Tested first, so engine::log is refused in core as well. The first offending call decides
    // the reason that is returned.
    if (qualifier == "engine::") return "writes through engine::log, which has no module";
    if (module == "core" && qualifier != "core::") return "writes through log:: instead of core::log::";
    if (module != "core" && qualifier.empty() && !own_header)
      return "writes through log:: without including engine/" + module + "/log.hpp";
  }
  return "";
}

TEST(LogTags, TheCheckerFindsUntaggedLines) {
  struct Case {
    const char* module;
    const char* source;
    bool untagged;
  };
  // The tween case includes the log header of render: another module's header does not count as
  // its own.
  const Case cases[] = {
      {"render", "#include \"engine/render/log.hpp\"\nlog::error(\"x\");", false},
      {"render", "#include \"engine/core/log.hpp\"\nlog::error(\"x\");", true},
      {"render", "#include \"engine/render/log.hpp\"\nengine::log::info(\"x\");", true},
      {"tween", "#include \"engine/render/log.hpp\"\nlog::warning(\"x\");", true},
      {"core", "core::log::error(\"x\");", false},
      {"core", "log::error(\"x\");", true},
      {"automation", "log::record_since(0);", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.module) + ": " + c.source);
    EXPECT_EQ(!untagged_lines(c.module, c.source).empty(), c.untagged);
  }
}

TEST(LogTags, EveryEngineLineCarriesItsModule) {
  const fs::path engine = fs::path(TOBARIN_SOURCE_DIR) / "engine";
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(engine)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
    const fs::path relative = fs::relative(entry.path(), engine);
    // The first part of the path names the module: "ui/canvas.cpp" gives "ui".
    const std::string module = relative.begin()->string();
    if (entry.path().stem() == "log") continue;  // the logs themselves
    std::ifstream in(entry.path());
    std::stringstream text;
    // The whole file is read as one text because the include and the calls it covers stand on
    // different lines.
    text << in.rdbuf();
    ++files;
    const std::string why = untagged_lines(module, text.str());
    EXPECT_TRUE(why.empty()) << "engine/" << relative.generic_string() << " " << why;
  }
  // Keeps the test from passing on a tree where hardly a file was found.
  EXPECT_GT(files, 50);
}

}  // namespace
