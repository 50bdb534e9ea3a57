/*
 * Puts a volume's root object into the running scene. On awake the app state picks one of two
 * paths: a downloaded package, which is checked on disk, opened, measured against the memory
 * budget, mounted and loaded over several frames, or a built-in prefab loaded from under "Game/".
 * Both build an instance, wait a limited number of frames for pictures, destroy the root shown
 * before and place the new one through PlaceRoot. Failures on either path end in one dialog that
 * leads back to the shelf. The open package and its request are members, and ClosePackage drops
 * both.
 */
#include "content/scene_controll.hpp"

#include <filesystem>

#include "content/ini_file.hpp"
#include "content/package_budget.hpp"
#include "content/package_files.hpp"
#include "core/data_manager.hpp"
#include "core/navigation.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefab_load.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/device/dialogs.hpp"
#include "engine/device/services.hpp"
#include "engine/package/package.hpp"
#include "engine/render/texture_memory.hpp"

namespace fs = std::filesystem;

void Scene_Controll::awake() {
  engine::log::info("Scene_Controll_Awake : " + content::request_time_query());
  DataManager* dm = DataManager::current.get();
  if (!dm) {
    engine::log::warning("Scene_Controll: no app state; nothing to place");
    return;
  }
  if (dm->contentsPlayType == ContentsPlayType::Main) {
    // partNum counts from one and sampleContensIndex from zero: with index 0, part 1 is loaded as
    // a built-in root, while part 2 goes to the package folder "02".
    if (DataManager::partNum == DataManager::sampleContensIndex + 1) {
      start_routine("LoadBuiltIn", LoadBuiltIn(dm->nextSceneName));
    } else {
      bookFolder = content::two_digits(DataManager::partNum);
      if (!ContentsChecking(dm->nextSceneName + bundleTxt))
        ShowPackageProblem("package of volume " + bookFolder + " is incomplete");
    }
  } else if (dm->contentsPlayType == ContentsPlayType::Test) {
    start_routine("LoadBuiltIn", LoadBuiltIn(dm->nextSceneName));
  }
}

void Scene_Controll::start() {
  if (Slider) Slider->set_value(0);
}

void Scene_Controll::on_destroy() { ClosePackage(); }

// True means that the files are in place and the load has started, not that it has finished; later
// failures are shown by the routine itself.
bool Scene_Controll::ContentsChecking(std::string bundleName) {
  assetFullFolder = engine::device::persistent_data_path() + "/" + "Data" + "/" + bookFolder;
  std::error_code ec;
  if (!fs::is_directory(assetFullFolder, ec)) return false;
  iniFile = assetFullFolder + "/" + content::kInfoFileName;
  if (!fs::is_regular_file(iniFile, ec)) return false;
  // Names the same file as iniFile but without the persistent data root, which is the form IniFile
  // gets below; the two paths must be changed together.
  const std::string relative = std::string("Data") + "/" + bookFolder + "/" + content::kInfoFileName;
  engine::log::info("iniPath : " + relative);
  IniFile ini(relative);
  assetBundleNames = content::read_package_files(ini);
  for (const std::string& name : assetBundleNames) {
    contentFile = assetFullFolder + "/" + name;
    if (!content::is_safe_file_name(name) || !fs::is_regular_file(contentFile, ec)) {
      engine::log::info("경로 체크 실패 : " + assetFullFolder);
      return false;
    }
  }
  start_routine("LoadAssetBundle", LoadAssetBundle(std::move(bundleName)));
  return true;
}

void Scene_Controll::ClosePackage() {
  if (assetBundle) assetBundle->close();
  assetBundle.reset();
  assetBundleRequest.reset();
}

engine::Routine Scene_Controll::LoadAssetBundle(std::string strBundleName) {
  ClosePackage();
  const std::string path = assetFullFolder + "/" + strBundleName;
  engine::log::info(path);
  try {
    assetBundle = engine::package::Package::open(path);
  } catch (const engine::package::PackageError& e) {
    engine::log::error("Failed to load AssetBundle");
    ShowPackageProblem(e.what());
    co_return;
  }
  // Measured before the mount and the load, so a package over the budget is closed before its root
  // is requested.
  if (const std::string why = content::PackageOverBudget(*assetBundle); !why.empty()) {
    ClosePackage();
    ShowPackageProblem("package " + path + ": " + why);
    co_return;
  }
  DataManager* dm = DataManager::current.get();
  // The object asked for is the scene name without bundleTxt: for scene "x", awake has the file
  // "x" + bundleTxt opened and this asks it for "x".
  const std::string name = dm ? dm->nextSceneName : std::string();
  assetBundle->mount(engine::Runtime::current().resources());
  assetBundleRequest = assetBundle->load_object_async(name);
  // ClosePackage resets the member, so the waits and the reads after them go through this copy.
  auto request = assetBundleRequest;
  while (!request->is_done()) {
    if (Slider) Slider->set_value(request->progress());
    co_await engine::end_of_frame;
  }
  if (request->failed()) {
    const std::string why = request->error();
    ClosePackage();
    ShowPackageProblem(why);
    co_return;
  }
  if (Slider) Slider->set_value(1);
  HideObjScale();
  std::string error;
  std::shared_ptr<engine::Object> instance = BuildRoot(*request->prefab(), error);
  ClosePackage();  // the instance stays
  if (!instance) {
    ShowPackageProblem(error);
    co_return;
  }
  // The frame limit keeps a slow decode from holding the scene back for good; once it is reached,
  // the root is placed with pictures still pending.
  for (int frame = 0; frame < kPictureWaitFrames && PicturesPending(); ++frame) co_await engine::end_of_frame;
  SetScene(instance.get());
  co_await engine::next_frame;
}

engine::Routine Scene_Controll::LoadBuiltIn(std::string name) {
  engine::log::info("여기 탐!!!! " + name);
  if (loading_Contaner) loading_Contaner->set_active(true);
  auto load = engine::load_prefab_async(engine::Runtime::current().resources(), "Game/" + name);
  while (!load->is_done()) {
    if (Slider) Slider->set_value(load->progress());
    co_await engine::end_of_frame;
  }
  // A failed load keeps the loader's text; when the load works but the build throws, BuildRoot
  // replaces it, so the branch below can report both cases.
  std::string error = load->error();
  std::shared_ptr<engine::Object> root = load->failed() ? nullptr : BuildRoot(*load->prefab(), error);
  if (!root) {
    if (loading_Contaner) loading_Contaner->set_active(false);
    ShowPackageProblem("built-in game root Game/" + name + ": " + error);
    co_return;
  }
  if (Slider) Slider->set_value(1);
  for (int frame = 0; frame < kPictureWaitFrames && PicturesPending(); ++frame) co_await engine::end_of_frame;
  // The old root goes only now, so it stays while the new one loads, and a failed load leaves it
  // in place.
  if (currentGameObject) currentGameObject->destroy();
  PlaceBuiltIn(*root);
}

// Turns an exception from the build into null and a text, so that the routines can tidy up and
// report it.
std::shared_ptr<engine::Object> Scene_Controll::BuildRoot(const engine::Prefab& prefab, std::string& error) {
  try {
    return prefab.build(&engine::Runtime::current().resources());
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

bool Scene_Controll::PicturesPending() { return engine::render::texture_memory::decodes_pending(); }

// The parent is set before the world position, so the position is worked out under the new parent:
// with the parent at x 5, the root still ends at world x 0.
void Scene_Controll::PlaceRoot(engine::Object& root) {
  root.set_parent(object());
  root.set_world_position({0, 0, 0});
  root.transform().scale = {1, 1, 1};
  currentGameObject = root.ref();
  if (DataManager* dm = DataManager::current.get()) dm->SavePlayDay(DataManager::partNum);
}

void Scene_Controll::SetScene(engine::Object* root) {
  if (!root) return;
  if (loading_Contaner) loading_Contaner->set_active(true);
  if (currentGameObject) currentGameObject->destroy();
  PlaceRoot(*root);
  if (loading_Contaner) loading_Contaner->set_active(false);
  if (DataManager* dm = DataManager::current.get()) dm->SetDupgePopupVisible(false);
}

void Scene_Controll::SetScene(std::string name) {
  engine::log::info("여기 탐!!!! " + name);
  if (loading_Contaner) loading_Contaner->set_active(true);
  if (currentGameObject) currentGameObject->destroy();
  std::shared_ptr<engine::Object> root;
  try {
    root = engine::load_prefab(engine::Runtime::current().resources(), "Game/" + name)
               ->build(&engine::Runtime::current().resources());
  } catch (const std::exception& e) {
    if (loading_Contaner) loading_Contaner->set_active(false);
    ShowPackageProblem(std::string("built-in game root Game/") + name + ": " + e.what());
    return;
  }
  PlaceBuiltIn(*root);
}

void Scene_Controll::PlaceBuiltIn(engine::Object& root) {
  root.transform().position = {0, 0, 0};
  PlaceRoot(root);
  if (loading_Contaner) loading_Contaner->set_active(false);
  HideObjScale();
  if (DataManager* dm = DataManager::current.get()) dm->SetDupgePopupVisible(false);
}

void Scene_Controll::HideObjScale() {
  if (!objScale) return;
  objScale->set_active(false);
  if (engine::Object* parent = objScale->parent()) parent->transform().scale = {1, 1, 1};
}

void Scene_Controll::ShowPackageProblem(const std::string& why) {
  engine::log::error("volume cannot be shown: " + why);
  DataManager* dm = DataManager::current.get();
  if (dm) dm->SetDupgePopupVisible(false);
  engine::device::Dialog dialog;
  dialog.title = DataManager::APP_NAME;
  dialog.message = kPackageProblemMessage;
  // The dialog may be answered after this component is gone, so both callbacks hold a Ref and test
  // it when they run.
  dialog.buttons.push_back({kPackageProblemButton, [self = engine::Ref<Scene_Controll>(this)] {
                              if (self) self->BackToShelf();
                            }});
  dialog.on_dismiss = [self = engine::Ref<Scene_Controll>(this)] {
    if (self) self->BackToShelf();
  };
  engine::device::show_dialog(std::move(dialog));
}

void Scene_Controll::BackToShelf() {
  DataManager* dm = DataManager::current.get();
  if (!dm) return;
  navigation::Go(*dm, {.next = scene_names::kMain});
}

// Keeps the text before the first blank: "Page 01" gives "Page". Without a blank, find returns
// npos and the whole text comes back.
std::string Scene_Controll::GetObjNameFromString(const std::string& str) const { return str.substr(0, str.find(' ')); }

void Scene_Controll::Clip_Callback(engine::anim::ClipPlayer* clip) {
  if (!clip) return;
  engine::log::info(GetObjNameFromString(clip->to_string()) + " : " + clip->current_sequence());
}

