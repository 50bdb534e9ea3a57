#include <cctype>

#include "core/data_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/store/store.hpp"

namespace {

// Only `a` is folded, so `b` must already be in lower case.
bool equals_ignoring_case(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  // Both texts must be used up: "tru" leaves the e of "true" over and "truer" leaves its own r, so
  // neither matches.
  return i == a.size() && !b[i];
}

// "True"/"False" in any letter case; anything else is logged and counts as false.
bool parse_bool(const std::string& key, const std::string& text) {
  if (equals_ignoring_case(text, "true")) return true;
  if (!equals_ignoring_case(text, "false"))
    engine::log::warning("preference " + key + " holds \"" + text + "\", not True or False; read as False");
  return false;
}

std::string bool_text(bool b) { return b ? "True" : "False"; }

}  // namespace

void DataManager::SaveIsMute_PP(bool muteBool) {
  isMute = muteBool;
  engine::store::preferences().set("IsMute", bool_text(muteBool));
}

bool DataManager::LoadIsMute_PP() {
  const std::string text = engine::store::preferences().get("IsMute");
  // A missing flag is no error; the member keeps its value and nothing is written.
  if (text.empty()) return isMute;
  isMute = parse_bool("IsMute", text);
  return isMute;
}

bool DataManager::LoadInitSave_PP() {
  const std::string text = engine::store::preferences().get("IsInit");
  if (text.empty()) return isInit;
  isInit = parse_bool("IsInit", text);
  return isInit;
}

void DataManager::InitSave_PP() {
  auto& prefs = engine::store::preferences();
  engine::log::info("InitSave_PP");
  prefs.set("IsPermissionSave", "True");
  SaveVolumeArray("bookUse", bookUseList);
  SaveVolumeArray("bookVersion", bookVersionList);
  SaveVolumeArray("bookDownLoad", bookDownLoadList);
  prefs.set("IsInit", "True");
  SaveIsMute_PP(false);
  // Comes after the last write, so the mute flag saved just above is covered by the same flush.
  prefs.flush();
  isInit = true;
}

void DataManager::SaveVolumeArray(const char* key, const std::vector<int>& list) {
  engine::store::values().save(key, list);
}

// A stored array that is missing or does not parse becomes zeros, stored again; one of another
// length (stored before volumes were added or removed) keeps its entries, is extended with zeros
// or cut to the volumes and stored again. The other keys stay as they are.
void DataManager::LoadVolumeArray(const char* key, std::vector<int>& list) {
  std::string problem;
  try {
    auto loaded = engine::store::values().load_int_array(key);
    if (!loaded) {
      problem = "missing";
    } else {
      list = std::move(*loaded);
      if (list.size() == static_cast<std::size_t>(kVolumeCount)) return;
      engine::log::info(std::string("stored ") + key + " holds " + std::to_string(list.size()) + " entries; fitted to " +
                        std::to_string(kVolumeCount) + " volumes");
      list.resize(static_cast<std::size_t>(kVolumeCount), 0);
      SaveVolumeArray(key, list);
      return;
    }
  } catch (const engine::store::ValueFormatError& e) {
    problem = e.what();
  }
  engine::log::warning(std::string("stored ") + key + " " + problem + "; reset to " + std::to_string(kVolumeCount) +
                       " zeros");
  list.assign(kVolumeCount, 0);
  SaveVolumeArray(key, list);
}

void DataManager::LogVolumeArrays() const {
  auto line = [](const char* key, const std::vector<int>& list) {
    std::string text = std::string(key) + " : ";
    // The values are joined without a separator, so 1, 0, 12 is logged as "1012".
    for (int v : list) text += std::to_string(v);
    engine::log::info(text);
  };
  line("bookUse", bookUseList);
  line("bookVersion", bookVersionList);
  line("bookDownLoad", bookDownLoadList);
}
