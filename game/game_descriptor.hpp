#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/object_manager.hpp"
#include "game/sound_calls.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

// The volume number of the template game (games/game_template): its names say "NN" where a
// volume's say its two digits.
inline constexpr int kTemplateVolume = 0;

// What a volume game hands to the framework: its number, its sound keys beyond
// the common ones and the registration of its manager, pages and items.
struct GameDescriptor {
  int volume = 0;  // 1, 2, ... as in games/game_list.inc, or kTemplateVolume
  // "Nar_01" .. "Nar_<narrations>" play the volume's narrations "Nar_<vv>_01"
  // ...
  int narrations = 0;
  // The game's further keys: key -> clip name.
  std::vector<std::pair<std::string, std::string>> ownSounds;
  // Registers the game's page manager, pages and items for scene data and
  // automation.
  void (*registerTypes)(engine::TypeRegistry& registry) = nullptr;
};

// The volume number as two digits: "01", "02", ... ("NN" for the template).
std::string VolumeDigits(const GameDescriptor& game);

// The game root's name, "vemo_b_kor_game_<vv>" (also the package and built-in
// prefab name).
std::string GameRootName(const GameDescriptor& game);

// The keys every volume shares: "touch", "collect", "fail", "bgm" (the volume's
// music), the end sounds and "Nar_Title_01" (the volume's title narration).
SoundNameTable CommonSoundTable(int volume);

// The game's full table: the common keys, its narrations and its own keys
// (which win).
SoundNameTable GameSoundTable(const GameDescriptor& game);

// The page manager of one volume: the base creation step, then the volume's
// fixed sound table.
template <const GameDescriptor& Game>
class VolumeObjectManager : public vemo_b_kor_game_ObjectManager {
 protected:
  void awake() override {
    vemo_b_kor_game_ObjectManager::awake();
    soundNameDic = GameSoundTable(Game);
  }
};
