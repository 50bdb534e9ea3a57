/*
 * Builds the map from the sound keys that game code asks for to the clip names of one volume.
 * VolumeSoundTable starts with the shared keys and lays the volume's own over them, so an own
 * entry would replace a shared one of the same key. Volume numbers sit in clip names, not in the
 * shared keys, so common page code can ask for "bgm" in each volume.
 */
#include "game/sound_tables.hpp"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Pads to two digits but does not cut: 3 gives "03", 12 gives "12".
std::string two_digits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// A game narration clip: "Nar_<volume>_<nn>".
std::string nar(int volume, int n) { return "Nar_" + two_digits(volume) + "_" + two_digits(n); }

// For volume 3, "bgm" maps to "BGM_03" and "Nar_Title_01" to "Nar_Title_03_01".
SoundNameTable common(int volume) {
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

// "Nar_01" .. "Nar_<count>" of the volume.
void add_narrations(Entries& e, int volume, int count) {
  // Volume 3 with count 2 adds "Nar_01" as "Nar_03_01" and "Nar_02" as "Nar_03_02".
  for (int n = 1; n <= count; ++n) e.emplace_back("Nar_" + two_digits(n), nar(volume, n));
}

// In each case the braced list is assigned first because assignment replaces the whole vector;
// entries appended before it would be lost.
Entries own_keys(int volume) {
  Entries e;
  switch (volume) {
    case 1:
      e = {{"fx1_twinkle", "Fx_Twinkle"}, {"Nar_Title_02", "Nar_Title_01_02"}};
      add_narrations(e, 1, 1);
      break;
    case 2:
      e = {{"fx1_laugh", "fx1_laugh"},
           {"fx1_twinkle", "fx1_twinkle"},
           {"Fx_CompleteFocus", "Fx_CompleteFocus"},
           {"Fx_Sharara", "Fx_Sharara"},
           {"Fx_ClothesEffect", "Fx_ClothesEffect"}};
      add_narrations(e, 2, 5);
      break;
    case 3:
      e = {{"Fx_VirusDeath0", "Fx_VirusDeath0"},
           {"Fx_VirusDeath1", "Fx_VirusDeath1"},
           {"Fx_VirusLaugh", "Fx_VirusLaugh"},
           {"Fx_Brush", "Fx_Brush"}};
      add_narrations(e, 3, 2);
      break;
    case 4:
      e = {{"Fx_CompleteFocus", "Fx_CompleteFocus"}, {"Fx_Paint", "Fx_Paint"}, {"Fx_Sharara", "Fx_Sharara"}};
      add_narrations(e, 4, 3);
      break;
    case 5:
      e = {{"Appear", "Fx_Appear"}, {"Fx_EatApple", "Fx_EatApple"}};
      add_narrations(e, 5, 6);
      break;
    case 6:
      e = {{"Appear", "Fx_Appear"}, {"Fx_Elephant", "Fx_Elephant"}};
      add_narrations(e, 6, 2);
      // a = 2 adds "Fx_02" as "Fx_06_02" and "Fx_02_1" as "Fx_06_02_1".
      for (int a = 1; a <= 6; ++a) {
        e.emplace_back("Fx_" + two_digits(a), "Fx_06_" + two_digits(a));
        e.emplace_back("Fx_" + two_digits(a) + "_1", "Fx_06_" + two_digits(a) + "_1");
      }
      break;
    case 7:
      e = {{"Fx_Pop", "Fx_Pop"}};
      add_narrations(e, 7, 3);
      // The last number counts from 0 here, giving "Nar_04_0" to "Nar_04_3".
      for (int f = 0; f < 4; ++f) e.emplace_back("Nar_04_" + std::to_string(f), "Nar_07_04_" + std::to_string(f));
      break;
    case 8:
      e = {{"Fx_FamilyLaugh", "Fx_FamilyLaugh"}};
      add_narrations(e, 8, 7);
      break;
    case 9:
      e = {{"Fx_Pop", "Fx_Pop"}};
      add_narrations(e, 9, 5);
      break;
    case 10:
      e = {{"Fx_DoorOpen", "Fx_DoorOpen"}, {"Fx_Bell", "Fx_Bell"}};
      add_narrations(e, 10, 2);
      // Knocks count from 1 to 3, the roars below from 0 to 5.
      for (int k = 1; k <= 3; ++k) e.emplace_back("Fx_Knock" + std::to_string(k), "Fx_Knock" + std::to_string(k));
      for (int a = 0; a < 6; ++a)
        e.emplace_back("Fx_AnimalRoar" + std::to_string(a), "Fx_AnimalRoar" + std::to_string(a));
      break;
    case 11:
      e = {{"Fx_ObjectAppear", "Fx_ObjectAppear"}};
      add_narrations(e, 11, 1);
      break;
    case 12:
      e = {{"Fx_ImageDrop", "Fx_ImageDrop"},
           {"Fx_CarEngine", "Fx_CarEngine"},
           {"Fx_DragIn", "Fx_DragIn"},
           {"Fx_DragOut", "Fx_DragOut"}};
      add_narrations(e, 12, 1);
      break;
    default:
      break;
  }
  return e;
}

}  // namespace

SoundNameTable VolumeSoundTable(int volume) {
  // Needed although own_keys handles unknown volumes: common would still fill in shared keys, such
  // as "BGM_13" for 13.
  if (volume < 1 || volume > 12) return {};
  SoundNameTable table = common(volume);
  for (auto& [key, clip] : own_keys(volume)) table[key] = clip;
  return table;
}
