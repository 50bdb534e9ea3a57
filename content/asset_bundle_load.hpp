#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine::package {
class Package;
}

// A stand-alone package viewer: checks the volume folder "Data/<bookFolder>", opens its
// "book01.bundle" and creates every object named in subBundleNames, hidden, under
// contentObject; SubObject_Show shows one of them.
class AssetBundleLoad : public engine::Component {
 public:
  enum class LogType { Info, Warning, Error };

  std::string bookFolder;
  std::vector<std::string> subBundleNames;
  engine::Ref<engine::Object> contentObject;
  std::vector<std::string> assetBundleNames;
  std::string bundleName = "book01.bundle";

  void SubObject_Show(std::string name);
  // Materials and their shaders do not exist in this renderer: the walk only counts
  // the objects it would refresh.
  void ShaderRefresh(engine::Object* obj);
  void Log(LogType type, const std::string& text) const;
  // The screen button "에셋로드" (it has no action).
  void AssetLoad_Click() {}

 protected:
  void start() override;
  void on_destroy() override;

 private:
  bool FolderChecking(std::string& folder);
  engine::Routine LoadObjects(std::string folder);

  std::shared_ptr<engine::package::Package> package_;
};
