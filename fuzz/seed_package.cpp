// Writes a small, sound package for the package fuzzer's corpus: the game root of volume 5
// with a picture.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/pack/bundle.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: seed_package PICTURE.png OUT.bundle\n";
    return 2;
  }
  const std::filesystem::path out(argv[2]);
  const std::filesystem::path doc = out.parent_path() / "seed_vemo_b_kor_game_05.json";
  std::ofstream(doc) << R"({"objects": [{"id": 1, "name": "vemo_b_kor_game_05", "children": [)"
                     << R"({"name": "Picture", "components": [{"type": "SpriteRenderer", "fields": )"
                     << R"({"sprite": "Game/vemo_b_kor_game_05/picture.png"}}]}]}]})";
  tobarin::pack::write_bundle(out, {{"Game/vemo_b_kor_game_05.json", doc},
                                    {"Game/vemo_b_kor_game_05/picture.png", argv[1]}});
  std::filesystem::remove(doc);
  return 0;
}
