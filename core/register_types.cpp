/*
 * Makes the app state, the request helper and the parental gate known to the engine's type
 * registry under text names. Instance members go in as fields, static members and one computed
 * value as properties with a getter and a setter, and functions as methods. Each string stands
 * apart from the C++ name beside it, so renaming a member does not rename its entry.
 */
#include "core/register_types.hpp"

#include <string>

#include "core/data_manager.hpp"
#include "core/parental_gate.hpp"
#include "core/www_helper.hpp"
#include "engine/core/registry.hpp"

namespace {

// Presents a static variable as if it belonged to an instance: both lambdas ignore the DataManager
// they are given and go through `value`, so a write by way of one instance shows in all others.
// The pointer is kept in the lambdas and must stay valid as long as the registration, which holds
// for static members.
template <class V>
void static_property(engine::TypeBuilder<DataManager>& t, const char* name, V* value) {
  t.property<V>(name, [value](DataManager&) { return *value; }, [value](DataManager&, V v) { *value = v; });
}

}  // namespace

namespace core {

void register_types(engine::TypeRegistry& registry) {
  auto t = registry.add<DataManager>("DataManager");
  // Letter case matters in these names: "marketURL" and "MarketURL" are two separate members.
  t.field("projectFolder", &DataManager::projectFolder)
      .field("nextSceneName", &DataManager::nextSceneName)
      .field("backSceneName", &DataManager::backSceneName)
      .field("videoUrl", &DataManager::videoUrl)
      .field("introVideoUrl", &DataManager::introVideoUrl)
      .field("contentsPlayType", &DataManager::contentsPlayType)
      .field("currentVideoType", &DataManager::currentVideoType)
      .field("isMute", &DataManager::isMute)
      .field("isInit", &DataManager::isInit)
      .field("BackPopup", &DataManager::BackPopup)
      .field("DupgePopup", &DataManager::DupgePopup)
      .field("webFileAddress", &DataManager::webFileAddress)
      .field("subPath", &DataManager::subPath)
      .field("articleNo", &DataManager::articleNo)
      .field("volumeString", &DataManager::volumeString)
      .field("bookUseList", &DataManager::bookUseList)
      .field("bookVersionList", &DataManager::bookVersionList)
      .field("bookDownLoadList", &DataManager::bookDownLoadList)
      .field("bookFinishList", &DataManager::bookFinishList)
      .field("musicVolume", &DataManager::musicVolume)
      .field("voiceVolume", &DataManager::voiceVolume)
      .field("isCaption", &DataManager::isCaption)
      .field("bookLastPlayList", &DataManager::bookLastPlayList)
      .field("postUrl", &DataManager::postUrl)
      .field("marketURL", &DataManager::marketURL)
      .field("MarketURL", &DataManager::MarketURL)
      .field("AppInfoURL", &DataManager::AppInfoURL)
      .field("AppServiceURL", &DataManager::AppServiceURL)
      .field("AppServiceUrlAlter", &DataManager::AppServiceUrlAlter);
  // The address of a static member is a plain pointer, not a pointer to member, so these cannot be
  // registered the way the fields above are.
  static_property<bool>(t, "isBack", &DataManager::isBack);
  static_property<bool>(t, "isDupge", &DataManager::isDupge);
  // The same variable that navigation::GoToTitleSong sets to 1.
  static_property<int>(t, "isFirstTabIndex", &DataManager::isFirstTabIndex);
  static_property<int>(t, "sampleContensIndex", &DataManager::sampleContensIndex);
  static_property<int>(t, "partNum", &DataManager::partNum);
  // In effect read-only: the getter calls the function on each read, and the setter discards its
  // value without a log line.
  t.property<std::string>("CURRENT_PLATFORM", [](DataManager& d) { return d.CURRENT_PLATFORM(); },
                          [](DataManager&, std::string) {});
  // The savers for both levels and the caption flag are listed, but LoadSoundSettings_PP is not.
  // InitSave_PP does more than its neighbours: calling it by name clears the mute flag and stores
  // the three book lists again.
  t.method("GoToLoad", &DataManager::GoToLoad)
      .method("StartNextScene", &DataManager::StartNextScene)
      .method("SetBackPopupVisible", &DataManager::SetBackPopupVisible)
      .method("SetDupgePopupVisible", &DataManager::SetDupgePopupVisible)
      .method("SaveIsMute_PP", &DataManager::SaveIsMute_PP)
      .method("LoadIsMute_PP", &DataManager::LoadIsMute_PP)
      .method("InitSave_PP", &DataManager::InitSave_PP)
      .method("LoadInitSave_PP", &DataManager::LoadInitSave_PP)
      .method("SaveMusicVolume_PP", &DataManager::SaveMusicVolume_PP)
      .method("SaveVoiceVolume_PP", &DataManager::SaveVoiceVolume_PP)
      .method("SaveIsCaption_PP", &DataManager::SaveIsCaption_PP)
      .method("ErrorCall", &DataManager::ErrorCall)
      .method("versionCheck", &DataManager::versionCheck)
      .method("BookListCheck", &DataManager::BookListCheck)
      .method("OnMessageClose_BookListCheck", &DataManager::OnMessageClose_BookListCheck)
      .method("OnMessageClose_VersionCheck", &DataManager::OnMessageClose_VersionCheck)
      .method("OnMessageCloseGotoMarket", &DataManager::OnMessageCloseGotoMarket);
  registry.add<WWWHelper>("WWWHelper");
  registry.add<ParentalGate>("ParentalGate")
      .field("on_passed", &ParentalGate::on_passed)
      .field("on_refused", &ParentalGate::on_refused)
      .method("Ask", &ParentalGate::Ask);
}

}  // namespace core
