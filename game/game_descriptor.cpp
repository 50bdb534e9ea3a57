/*
 * Derives a volume's names and its sound table from the descriptor. Names and clips take their
 * digits from digits_of(), so the template's "NN" appears in them alike, and the full table is
 * built in layers on top of the common one.
 */
#include "game/game_descriptor.hpp"

#include "core/number_text.hpp"
#include "core/scene_names.hpp"

namespace {
std::string digits_of(int volume) { return volume == kTemplateVolume ? "NN" : two_digits(volume); }
}  // namespace

std::string VolumeDigits(const GameDescriptor& game) { return digits_of(game.volume); }

std::string GameRootName(const GameDescriptor& game) {
  return scene_names::Name(std::string(scene_names::kGameRoot) + VolumeDigits(game));
}

SoundNameTable CommonSoundTable(int volume) {
  const std::string vv = digits_of(volume);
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
  // Volume 5 with two narrations gets "Nar_01" -> "Nar_05_01" and "Nar_02" -> "Nar_05_02"; with 0
  // the loop adds none.
  for (int n = 1; n <= game.narrations; ++n) table["Nar_" + two_digits(n)] = "Nar_" + vv + "_" + two_digits(n);
  // Must come last: assigning by key replaces an earlier entry, so an own "bgm" displaces the
  // common one.
  for (const auto& [key, clip] : game.ownSounds) table[key] = clip;
  return table;
}
