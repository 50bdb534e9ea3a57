// Every SVG source of the content, drawn the way the content build draws it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/pack/svg.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Box = std::pair<int, int>;

// One way a manifest draws an SVG: into a box, with the CSS of the layer and of its frame.
struct Use {
  Box box;
  std::string style;
  auto operator<=>(const Use&) const = default;
};

const fs::path kAssets = fs::path(TOBARIN_SOURCE_DIR) / "assets";

// How each SVG is drawn by the art manifests (svg path -> uses); `frames` are the frame styles of
// the clip or part the node belongs to.
void collect_uses(const json& node, Box sprite, std::set<std::string> frames,
                  std::map<std::string, std::set<Use>>& out) {
  if (node.is_object()) {
    if (node.contains("size") && node["size"].is_array()) sprite = {node["size"][0], node["size"][1]};
    if (node.contains("frame_styles")) frames = node["frame_styles"].get<std::set<std::string>>();
    if (node.contains("svg")) {
      const int size = node.value("size", 0);
      const int w = node.value("w", size > 0 ? size : sprite.first);
      const int h = node.value("h", size > 0 ? size : sprite.second);
      const std::string style = node.value("style", std::string());
      for (const std::string& frame : frames)
        out[node["svg"].get<std::string>()].insert({{w, h}, frame.empty() ? style : style + "\n" + frame});
      return;
    }
  }
  if (node.is_structured())
    for (const auto& child : node) collect_uses(child, sprite, frames, out);
}

std::map<std::string, std::set<Use>> manifest_uses() {
  std::map<std::string, std::set<Use>> out;
  for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
    const fs::path p = e.path();
    const bool art = p.extension() == ".json" && (p.parent_path() == kAssets / "art" || p.filename() == "art.json");
    if (!art) continue;
    std::ifstream in(p);
    collect_uses(json::parse(in), {0, 0}, {""}, out);
  }
  return out;
}

struct Coverage {
  int opaque = 0;                  // pixels more than half covered
  int min_x = 1 << 30, max_x = -1;  // their bounds
  int min_y = 1 << 30, max_y = -1;
  bool frame_clear = true;         // the outermost pixel frame is transparent
};

Coverage coverage(const tobarin::pack::Image& img) {
  Coverage c;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t a = img.at(x, y)[3];
      const bool edge = x == 0 || y == 0 || x == img.width - 1 || y == img.height - 1;
      if (edge && a > 16) c.frame_clear = false;
      if (a <= 128) continue;
      ++c.opaque;
      c.min_x = std::min(c.min_x, x), c.max_x = std::max(c.max_x, x);
      c.min_y = std::min(c.min_y, y), c.max_y = std::max(c.max_y, y);
    }
  return c;
}

TEST(SvgArt, EverySourceIsDrawnAtItsSizesFillingItsBoxUnclipped) {
  const auto used = manifest_uses();
  int drawn = 0;
  for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
    if (e.path().extension() != ".svg") continue;
    const std::string name = fs::relative(e.path(), kAssets / "art").generic_string();
    const bool layer_art = !name.starts_with("..");
    std::set<Use> uses = {{{64, 64}, ""}, {{256, 256}, ""}};
    if (auto it = used.find(name); it != used.end()) {
      uses.insert(it->second.begin(), it->second.end());
    } else {
      EXPECT_FALSE(layer_art) << name << " is drawn by no art manifest";
    }
    for (const auto& [box, style] : uses) {
      const auto [w, h] = box;
      SCOPED_TRACE(e.path().string() + " at " + std::to_string(w) + "x" + std::to_string(h) + " styled \"" + style + "\"");
      const auto img = tobarin::pack::render_svg(e.path(), w, h, style);
      ASSERT_EQ(img.width, w);
      ASSERT_EQ(img.height, h);
      const Coverage c = coverage(img);
      const int side = std::min(w, h);
      EXPECT_GT(c.opaque, side * side / 8) << "a picture, not a speck";
      EXPECT_GE(std::max(c.max_x - c.min_x, c.max_y - c.min_y) + 1, side * 6 / 10) << "drawn at the box's size";
      if (layer_art) {
        EXPECT_TRUE(c.frame_clear) << "nothing runs off the box's edge";
      }
      ++drawn;
    }
  }
  EXPECT_GT(drawn, 0);
}

TEST(SvgArt, AMissingOrBrokenFileIsAnErrorNamingIt) {
  const fs::path dir = fs::temp_directory_path() / ("svg_art_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "broken.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"><circle";
  for (const fs::path& file : {dir / "none.svg", dir / "broken.svg"}) {
    SCOPED_TRACE(file.string());
    try {
      tobarin::pack::render_svg(file, 32, 32);
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
  }
  fs::remove_all(dir);
}

// A frame's style that names a part the document lacks (a misspelt id) would leave the frame
// unchanged without a word: it is an error naming the id. Colours and classes are not ids.
TEST(SvgArt, AStyleNamingAPartTheDocumentLacksIsAnError) {
  const fs::path dir = fs::temp_directory_path() / ("svg_style_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "eye.svg";
  std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                      << R"(<circle id="eye_open" class="skin" cx="5" cy="5" r="4" fill="#FF0000"/></svg>)";
  struct Case {
    const char* style;
    const char* missing;  // the id the error names, or nullptr when the style is fine
  };
  const std::vector<Case> cases = {
      {"#eye_open{display:none}", nullptr},
      {".skin{fill:#B48FE0} #eye_open{fill:#00FF00; stroke:#1D3557}", nullptr},
      {"/* #nope */ #eye_open{transform: translate(1px,2px)}", nullptr},
      {"#eye_opne{display:none}", "#eye_opne"},
      {"#eye_open, #eye_shut{display:inline}", "#eye_shut"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    try {
      tobarin::pack::render_svg(file, 16, 16, c.style);
      EXPECT_EQ(c.missing, nullptr) << "no error";
    } catch (const std::exception& e) {
      ASSERT_NE(c.missing, nullptr) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.missing), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
  }
  fs::remove_all(dir);
}

}  // namespace
