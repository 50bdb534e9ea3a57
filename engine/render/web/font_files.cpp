#include <filesystem>

#include "engine/render/font_files.hpp"

namespace engine::render::detail {

// The page's data file carries its fonts in /fonts as "<family without spaces><R|B>.ttf"
// (NanumSquareRoundR.ttf), or "<family without spaces>.ttf" for a family of one weight.
std::string font_file(const char* family, int weight) {
  std::string stem;
  for (const char* c = family; *c; ++c)
    if (*c != ' ') stem += *c;
  const std::string dir = "/fonts/";
  for (const std::string& name : {stem + (weight >= kBoldWeight ? "B" : "R") + ".ttf", stem + ".ttf"}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir + name, ec)) return dir + name;
  }
  return {};
}

}  // namespace engine::render::detail
