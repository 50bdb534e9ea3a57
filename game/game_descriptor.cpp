/*
 * Builds a volume's names and its key-to-clip table from the descriptor. GameSoundTable writes the
 * common keys, then the narrations, then the game's own keys, and a later write replaces an equal
 * key, so this order decides which source wins.
 */
#include "game/game_descriptor.hpp"

#include "core/number_text.hpp"
#include "core/scene_names.hpp"

std::string VolumeDigits(const GameDescriptor& game) { return two_digits(game.volume); }

std::string GameRootName(const GameDescriptor& game) { return scene_names::Name(scene_names::GameRoot(game.volume)); }

SoundNameTable CommonSoundTable(int volume) {
  const std::string vv = two_digits(volume);
  return {
      {"touch", "BtnSnd"},
      {"collect", "CollectSnd"},
      {"fail", "FailSnd"},
      {"bgm", "BGM_" + vv},
      {"Nar_Success", "Nar_Success"},
      {"Nar_Yeah", "Nar_Yeah"},
      {"Nar_Good", "Nar_Good"},
      {"Nar_Retry", "Nar_Retry"},
      {"Fx_Laugh", "Fx_Laugh"},
      {"Nar_Title_01", "Nar_Title_" + vv + "_01"},
      {"Mission_Complete", "Mission_Complete"},
      {"fx_FireWork", "FireWork"},
  };
}

SoundNameTable GameSoundTable(const GameDescriptor& game) {
  SoundNameTable table = CommonSoundTable(game.volume);
  const std::string vv = VolumeDigits(game);
  // Volume 3 with 2 narrations gets "Nar_01" -> "Nar_03_01" and "Nar_02" -> "Nar_03_02"; a count
  // of 0 adds nothing.
  for (int n = 1; n <= game.narrations; ++n) table["Nar_" + two_digits(n)] = "Nar_" + vv + "_" + two_digits(n);
  for (const auto& [key, clip] : game.ownSounds) table[key] = clip;
  return table;
}
