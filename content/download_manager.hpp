#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace engine::net {
class Request;
}

// Downloads every file of one fixed package into <data>/Data/01 when it starts; no
// version check, no progress bar, failures only in the log. The files are put together
// beside the folder and replace it once all have arrived.
class DownloadManager : public engine::Component {
 public:
  std::string downloadURL;  // content address of the package folder, ends in "/"
  std::string assetBundleFullPath;
  std::vector<std::string> assetBundleNames;
  int iniVer = 1;

  bool NetworkChecking() const;
  void FolderCheck();

 protected:
  void awake() override;
  void start() override;
  void on_disable() override;

 private:
  engine::Routine AssetBundleInfo_Download();
  engine::Routine AssetBundle_Download();

  std::shared_ptr<engine::net::Request> request_;
  std::vector<std::shared_ptr<engine::net::Request>> queued_;  // package files asked for ahead
};
