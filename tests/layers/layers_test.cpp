// Every #include of the source tree goes down a layer or stays in its folder: the app stands on
// the engine, the engine never sees the app, and only the engine sees SDL, FFmpeg, curl and
// Emscripten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What each folder may include besides itself. Engine modules are named "engine/<module>".
const std::map<std::string, std::set<std::string>>& allowed() {
  // engine/media is left out, and no set in the table names it, so its headers can be included
  // just from its own folder.
  static const std::set<std::string> engine_all = {
      "engine/core", "engine/automation", "engine/audio", "engine/net", "engine/package", "engine/store",
      "engine/render", "engine/input", "engine/ui", "engine/tween", "engine/anim", "engine/device", "engine/video",
      "engine/modules"};
  // Takes the base set by value, so adding to it leaves engine_all as it was for the rows that
  // follow.
  auto with = [](std::set<std::string> base, std::initializer_list<const char*> more) {
    for (const char* m : more) base.insert(m);
    return base;
  };
  // The sets are taken literally and not followed further: engine/tween may include engine/ui, and
  // engine/ui may include engine/input, yet engine/tween may not include engine/input. No row
  // leads back to itself through the others, and a new entry must keep it so, or two layers would
  // stand on each other. A new folder needs a row of its own as well as a place in the sets of
  // those that use it.
  static const std::map<std::string, std::set<std::string>> table = {
      {"engine/core", {}},
      {"engine/automation", {"engine/core"}},
      {"engine/audio", {"engine/core"}},
      {"engine/net", {"engine/core"}},
      {"engine/package", {"engine/core"}},
      {"engine/store", {"engine/core"}},
      {"engine/render", {"engine/core"}},
      {"engine/input", {"engine/core", "engine/render"}},
      {"engine/ui", {"engine/core", "engine/render", "engine/input", "engine/automation"}},
      {"engine/tween", {"engine/core", "engine/render", "engine/ui"}},
      {"engine/anim", {"engine/core", "engine/render", "engine/ui", "engine/tween"}},
      {"engine/device", {"engine/core", "engine/automation", "engine/render", "engine/input", "engine/store"}},
      {"engine/video", {"engine/core", "engine/audio", "engine/render"}},
      {"engine/media", {"engine/audio", "engine/video"}},
      {"engine/modules", engine_all},
      {"audio", engine_all},
      {"core", with(engine_all, {"audio"})},
      {"device", with(engine_all, {"core"})},
      {"content", with(engine_all, {"core", "audio"})},
      {"game", with(engine_all, {"core", "audio"})},
      {"video", with(engine_all, {"core", "audio"})},
      {"shell", with(engine_all, {"core", "audio", "content"})},
      {"games", with(engine_all, {"core", "audio", "game"})},
      {"letters", with(engine_all, {"core", "audio"})},
      {"app", with(engine_all, {"core", "audio", "device", "content", "game", "video", "shell", "games", "letters"})},
  };
  return table;
}

// Libraries whose headers only the engine includes.
bool engine_only_header(const std::string& header) {
  // Anchored at the start, so a header further down some other path does not match. "SDL2?/"
  // covers SDL/ and SDL2/, "SDL[_.]" covers SDL.h and SDL_ttf.h, and the bare prefixes cover whole
  // families, as libav does libavformat/avformat.h.
  static const std::regex pattern(R"(^(SDL2?/|SDL[_.]|libav|libsw|curl/|emscripten|zip\.h|png\.h))");
  return std::regex_search(header, pattern);
}

// The layer a file belongs to ("engine/ui", "shell", "games"), or "" outside the layered tree.
std::string layer_of(const std::string& relative_path) {
  // Serves both for files, relative to the source root, and for the text between the quotes of an
  // include. "engine/ui/canvas.hpp" gives "engine/ui", "shell/main_page.hpp" gives "shell", and a
  // name without a slash gives "".
  const auto slash = relative_path.find('/');
  if (slash == std::string::npos) return "";
  const std::string top = relative_path.substr(0, slash);
  if (top == "engine") {
    const auto second = relative_path.find('/', slash + 1);
    // A file lying directly in engine/ has no module and so no layer. A module's name is returned
    // without asking whether the table knows it.
    return second == std::string::npos ? "" : relative_path.substr(0, second);
  }
  // An unknown top folder is no layer, so an include such as "nlohmann/json.hpp" is left alone.
  return allowed().count(top) ? top : "";
}

// Why `line` of a file in `layer` is a wrong-way include, or "" when it is fine.
std::string check_include(const std::string& layer, const std::string& line) {
  // The backslash before the closing quote matters to C++ rather than to the pattern: without it
  // the bracket and the quote would stand together and end the raw string early. Blanks are
  // allowed before and after the #, as the preprocessor allows them.
  static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  static const std::regex angled(R"(^\s*#\s*include\s*<([^>]+)>)");
  std::smatch m;
  if (std::regex_search(line, m, angled)) {
    // rfind with position 0 looks at the start alone, so this asks whether the layer's name begins
    // with "engine/". Angled includes are judged by library name; the table is not consulted for
    // them.
    if (layer.rfind("engine/", 0) != 0 && engine_only_header(m[1].str()))
      return layer + " includes <" + m[1].str() + ">, which only the engine may see";
    return "";
  }
  if (!std::regex_search(line, m, quoted)) return "";
  // The list of volumes is data, not code: every layer may read it.
  if (m[1].str() == "games/game_list.inc") return "";
  // A target outside the layered tree gives "", which the next line lets through just like an
  // include within the same layer.
  const std::string target = layer_of(m[1].str());
  if (target.empty() || target == layer) return "";
  // at() throws for a layer without a row, so a new engine module needs its row before its files
  // include another layer.
  const auto& ok = allowed().at(layer);
  if (ok.count(target)) return "";
  return layer + " includes \"" + m[1].str() + "\" (" + target + " is not below it)";
}

// Tries the checker on lines whose answer is known, so that a pattern which stopped matching
// cannot make the walk over the tree pass unnoticed.
TEST(Layers, TheCheckerCatchesWrongWayIncludes) {
  struct Case {
    const char* layer;
    const char* line;
    bool wrong;
  };
  const Case cases[] = {
      {"engine/core", "#include \"engine/core/log.hpp\"", false},
      {"engine/core", "#include \"engine/render/texture.hpp\"", true},
      {"engine/ui", "#include \"engine/render/texture.hpp\"", false},
      {"engine/render", "#include \"engine/ui/canvas.hpp\"", true},
      {"engine/ui", "#include \"shell/main_page.hpp\"", true},
      {"engine/render", "#include <SDL.h>", false},
      {"core", "#include <SDL.h>", true},
      {"shell", "#include <SDL2/SDL_ttf.h>", true},
      {"video", "#include <libavformat/avformat.h>", true},
      {"content", "#include <curl/curl.h>", true},
      {"games", "#include \"game/game_descriptor.hpp\"", false},
      {"game", "#include \"games/game_01/x.hpp\"", true},
      {"video", "#include \"shell/main_page.hpp\"", true},
      {"core", "#include \"content/x.hpp\"", true},
      {"audio", "#include \"core/data_manager.hpp\"", true},
      {"app", "#include \"shell/main_page.hpp\"", false},
      {"shell", "#include <nlohmann/json.hpp>", false},
      {"shell", "  #  include \"app/options.hpp\"", true},
      {"core", "#include \"games/game_list.inc\"", false},
      {"core", "#include \"games/registered_games.hpp\"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer) + ": " + c.line);
    // The checker answers with a reason or with "", so a non-empty answer has to coincide with the
    // case being wrong.
    EXPECT_EQ(!check_include(c.layer, c.line).empty(), c.wrong);
  }
}

TEST(Layers, EveryIncludeOfTheTreeGoesDown) {
  const fs::path root = TOBARIN_SOURCE_DIR;
  // Gathered over the whole walk and reported at the end, so one run shows each wrong include
  // instead of stopping at the first.
  std::vector<std::string> wrong;
  int files = 0;
  for (const char* top : {"engine", "core", "content", "shell", "audio", "video", "game", "games", "letters", "device", "app"}) {
    // A folder that does not exist is passed over, since the iterator would throw on it.
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
      const std::string relative = fs::relative(entry.path(), root).generic_string();
      const std::string layer = layer_of(relative);
      // Fails for a source file placed directly in engine/, which belongs to no module.
      ASSERT_FALSE(layer.empty()) << relative << " is in no layer of the table";
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        const std::string why = check_include(layer, line);
        if (!why.empty()) wrong.push_back(relative + ":" + std::to_string(number) + ": " + why);
      }
    }
  }
  // Guards against a walk that found next to nothing, say from a wrong root, and so reported no
  // wrong includes.
  EXPECT_GT(files, 100);
  for (const auto& w : wrong) ADD_FAILURE() << w;
}

}  // namespace
