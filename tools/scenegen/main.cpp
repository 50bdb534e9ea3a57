// Writes the shell scenes (intro, loading, home, shelf, container, video) as scene data into a folder.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "core/scene_names.hpp"
#include "tools/scenegen/family_scenes.hpp"
#include "tools/scenegen/letters_scene.hpp"
#include "tools/scenegen/shell_scenes.hpp"

int main(int argc, char** argv) {
  // argc counts the program name, so 2 means exactly one argument.
  if (argc != 2) {
    std::cerr << "usage: tobarin-scenes OUTPUT_FOLDER\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  namespace names = scene_names;
  // All scenes are built here, before the first file is touched, so an exception while building
  // one leaves the scene files from an earlier run as they were.
  const std::pair<std::string_view, scenegen::json> scenes[] = {
      {names::kIntro, scenegen::intro_scene()},
      {names::kLoading, scenegen::loading_scene()},
      {names::kHome, scenegen::home_scene()},
      {names::kMain, scenegen::shelf_scene()},
      {names::kContaner, scenegen::container_scene()},
      {names::kVideo, scenegen::video_scene()},
      {names::kGallery, scenegen::gallery_scene()},
      {names::kParents, scenegen::parents_scene()},
      {names::kLetters, scenegen::letters_scene()},
  };
  for (const auto& [suffix, doc] : scenes) {
    const auto file = out / (names::Name(suffix) + ".json");
    const auto temp = file.string() + ".tmp";
    {
      // The inner block closes this stream, and so flushes it, before the rename below gives the
      // file its final name; a failed write returns first and leaves the previous JSON file in
      // place.
      std::ofstream f(temp);
      f << doc.dump(1) << '\n';
      if (!f) {
        std::cerr << "tobarin-scenes: cannot write " << temp << '\n';
        return 1;
      }
    }
    std::filesystem::rename(temp, file);
  }
  return 0;
}
