/*
 * Checks one volume's folder at start, then opens its bundle and turns the listed sub-bundles into
 * inactive objects. start() launches the loading routine only when the folder check passes and
 * hands it the path the check filled in. The routine mounts the package, builds a prefab for each
 * name that loads and closes the package again. package_ is a member so that on_destroy can close
 * it if the component goes while a load is still awaited.
 */
#include "content/asset_bundle_load.hpp"

#include <filesystem>

#include "content/ini_file.hpp"
#include "content/package_files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/device/services.hpp"
#include "engine/package/package.hpp"

namespace fs = std::filesystem;

void AssetBundleLoad::Log(LogType type, const std::string& text) const {
  switch (type) {
    case LogType::Info: engine::log::info(text); break;
    case LogType::Warning: engine::log::warning(text); break;
    case LogType::Error: engine::log::error(text); break;
  }
}

void AssetBundleLoad::start() {
  std::string folder;
  if (!FolderChecking(folder)) return;
  start_routine("LoadObjects", LoadObjects(folder));
}

void AssetBundleLoad::on_destroy() {
  if (package_) package_->close();
  package_.reset();
}

// The path is written to folder even when the result is false, and assetBundleNames is replaced
// before its names are checked.
bool AssetBundleLoad::FolderChecking(std::string& folder) {
  folder = engine::device::persistent_data_path() + "/" + "Data" + "/" + bookFolder;
  std::error_code ec;
  const std::string info = folder + "/" + content::kInfoFileName;
  if (!fs::is_directory(folder, ec) || !fs::is_regular_file(info, ec)) {
    Log(LogType::Error, "경로 체크 실패 : " + folder);
    return false;
  }
  const std::string relative = std::string("Data") + "/" + bookFolder + "/" + content::kInfoFileName;
  Log(LogType::Info, "iniPath : " + relative);
  IniFile ini(relative);
  assetBundleNames = content::read_package_files(ini);
  for (const std::string& name : assetBundleNames) {
    Log(LogType::Info, "파일명 : " + name);
    // The name is tested before it is joined to the folder, so a refused name does not reach the
    // file system.
    if (!content::is_safe_file_name(name) || !fs::is_regular_file(folder + "/" + name, ec)) {
      Log(LogType::Error, "경로 체크 실패 : " + folder);
      return false;
    }
  }
  return true;
}

// folder is taken by value because the coroutine runs on after start() and its local string are
// gone.
engine::Routine AssetBundleLoad::LoadObjects(std::string folder) {
  const std::string path = folder + "/" + bundleName;
  Log(LogType::Info, "file://" + path);
  try {
    package_ = engine::package::Package::open(path);
  } catch (const engine::package::PackageError& e) {
    Log(LogType::Error, e.what());
    co_return;
  }
  engine::Resources& resources = engine::Runtime::current().resources();
  package_->mount(resources);
  for (const std::string& name : subBundleNames) {
    auto load = package_->load_object_async(name);
    co_await load;
    if (load->failed()) {
      Log(LogType::Error, load->error());
      // One name that fails is logged and skipped; the names after it still load.
      continue;
    }
    std::shared_ptr<engine::Object> obj = load->prefab()->build(&resources);
    obj->set_active(false);
    // Cuts the name at the first '(', so "Song(Clone)" becomes "Song"; without one, find gives
    // npos and the whole name stays. SubObject_Show compares with this shortened name.
    obj->set_name(obj->name().substr(0, obj->name().find('(')));
    obj->set_parent(contentObject ? contentObject.get() : object());
  }
  package_->close();
  package_.reset();
}

void AssetBundleLoad::SubObject_Show(std::string name) {
  engine::Object* holder = contentObject ? contentObject.get() : object();
  // Children sharing the name are shown together, and a name that matches none hides them all.
  for (const auto& child : holder->children()) child->set_active(child->name() == name);
}

void AssetBundleLoad::ShaderRefresh(engine::Object* obj) {
  if (!obj) return;
  int count = 0;
  obj->visit([&count](engine::Object&) { ++count; });
  Log(LogType::Info, "ShaderRefresh : " + obj->name() + " (" + std::to_string(count) + ")");
}

