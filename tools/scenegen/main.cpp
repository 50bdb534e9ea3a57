// Writes the shell scenes (intro, loading, home, shelf, container, video) as scene data into a folder.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/scenegen/family_scenes.hpp"
#include "tools/scenegen/shell_scenes.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tobarin-scenes OUTPUT_FOLDER\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  const std::pair<const char*, scenegen::json> scenes[] = {
      {"vemo_b_kor_Intro", scenegen::intro_scene()},
      {"vemo_b_kor_Loading", scenegen::loading_scene()},
      {"vemo_b_kor_Home", scenegen::home_scene()},
      {"vemo_b_kor_Main", scenegen::shelf_scene()},
      {"vemo_b_kor_Contaner", scenegen::container_scene()},
      {"vemo_b_kor_Video", scenegen::video_scene()},
      {"vemo_b_kor_Gallery", scenegen::gallery_scene()},
      {"vemo_b_kor_Parents", scenegen::parents_scene()},
  };
  for (const auto& [name, doc] : scenes) {
    const auto file = out / (std::string(name) + ".json");
    const auto temp = file.string() + ".tmp";
    {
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
