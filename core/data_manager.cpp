/*
 * Runs the app-wide state object through its life. awake() publishes the first instance as
 * `current`, connects it to the HTTP helper and restores or creates the stored values; start()
 * then goes on to the version check or straight to the next scene. update() opens the quit popup
 * and passes on the sound settings. An instance that is not `current` does nothing in start(),
 * update() and on_destroy().
 */
#include "core/data_manager.hpp"

#include <cmath>

#include "audio/sound_levels.hpp"
#include "core/navigation.hpp"
#include "core/number_text.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/device/services.hpp"
#include "engine/input/input.hpp"

engine::Ref<DataManager> DataManager::current;

std::string DataManager::CURRENT_PLATFORM() const { return engine::config().platform == "ios" ? "ios" : "android"; }

void DataManager::awake() {
  engine::input::set_multi_touch(false);
  projectFolder = scene_names::kProjectFolder;
  auto link = MarketURL.find(CURRENT_PLATFORM());
  marketURL = link != MarketURL.end() ? link->second : std::string();
  SetServiceAddresses();

  // A child that is not found leaves its reference empty, which the popup setters test for.
  for (const auto& child : object()->children()) {
    if (child->name() == "BackCanvas") BackPopup = child->ref();
    if (child->name() == "DupgeCanvas") DupgePopup = child->ref();
  }
  engine::log::info("sss" + (BackPopup ? BackPopup->name() : std::string()));

  // Leaving here, before the callback is registered and the store is read, keeps a second instance
  // from handling responses or writing defaults.
  if (current && current.get() != this) {
    object()->destroy();
    return;
  }
  object()->dont_destroy_on_load();
  current = engine::Ref<DataManager>(this);

  helper = engine::Ref<WWWHelper>(WWWHelper::Instance());
  // The callback captures this, so the token is kept for on_destroy() to unregister it.
  http_token_ =
      helper->AddOnHttpRequest([this](int id, const WWWResponse& www, const WWWAction& action,
                                      const WWWParameters& parameters) { OnHttpRequest(id, www, action, parameters); });

  // With no stored flag the member defaults are written out instead; play progress and sound
  // settings then simply keep theirs.
  if (LoadInitSave_PP()) {
    LoadVolumeArray("bookUse", bookUseList);
    LoadVolumeArray("bookVersion", bookVersionList);
    LoadVolumeArray("bookDownLoad", bookDownLoadList);
    LoadProgress_PP();
    LoadSoundSettings_PP();
  } else {
    InitSave_PP();
    engine::log::info("INIT Save_PP");
  }
  for (int i = 0; i < kVolumeCount; ++i)
    engine::log::info(std::to_string(i) +
                      " version is : " + std::to_string(bookVersionList[static_cast<std::size_t>(i)]));
  engine::device::set_keep_screen_on(true);
}

void DataManager::on_destroy() {
  // A second instance must not clear the reference to the first.
  if (current.get() != this) return;
  if (helper && http_token_) helper->RemoveOnHttpRequest(http_token_);
  current.reset();
}

void DataManager::start() {
  if (current.get() != this) return;
  // Marks every volume as downloaded in memory; nothing is stored here.
  if (contentsPlayType == ContentsPlayType::Test) {
    for (auto& v : bookDownLoadList) v = 1;
  }
  if (NetworkChecking()) {
    engine::log::info("인터넷됨");
    versionCheck();
  } else {
    engine::log::info("인터넷안됨");
    LogVolumeArrays();
    StartNextScene();
  }
}

void DataManager::update() {
  if (current.get() != this) return;  // a second app state is on its way out
  // The back key, and in a kiosk the window's close request, ask whether to quit.
  if (!isBack && (engine::input::key_went_down(engine::input::Key::back) ||
                  engine::input::key_went_down(engine::input::Key::close)))
    SetBackPopupVisible(true);
  // Applied on every update, so a changed mute flag needs no further call to take effect.
  engine::audio::mixer().set_master_volume(isMute || !engine::config().sound ? 0.0f : 1.0f);
  sound_levels() = SoundLevels{musicVolume, voiceVolume, isCaption};
  object()->set_as_last_sibling();
}

bool DataManager::NetworkChecking() const { return engine::device::is_reachable(); }

void DataManager::StartNextScene() {
  // Goes through `current`, which must be set by then.
  navigation::Go(*current, {.via = scene_names::kIntro});
  engine::log::info("ssss");
}

void DataManager::GoToLoad(std::string Scene) { navigation::Load(*this, std::move(Scene)); }

void DataManager::SetBackPopupVisible(bool b) {
  isBack = b;
  if (BackPopup) BackPopup->set_active(b);
  engine::log::info(std::string("quit popup: ") + (b ? "shown" : "hidden"));
}

void DataManager::SetDupgePopupVisible(bool b) {
  isDupge = b;
  if (DupgePopup) DupgePopup->set_active(b);
  engine::log::info(std::string("덥개: ") + (b ? "True" : "False"));
}

// The leading :: is needed: without it the method would call itself endlessly.
int DataManager::IntParseFast(const std::string& value) { return ::IntParseFast(value); }

int DataManager::roundFn(float a) {
  // Both steps round halves to even (the default floating-point rounding mode).
  const double five = std::nearbyint(static_cast<double>(a) * 100000.0) / 100000.0;
  // The first step drops noise past five decimals: 2.500001 becomes 2.5 and gives 2, where
  // rounding once would give 3.
  return static_cast<int>(std::nearbyint(five));
}

bool DataManager::IsUGUIHit(engine::Vec2 screenPosition) { return engine::input::is_ui_hit(screenPosition); }
