#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/slider.hpp"

namespace engine::package {
class Package;
class ObjectLoad;
}  // namespace engine::package

namespace engine::anim {
class ClipPlayer;
}

namespace engine {
class Prefab;
}

// The container scene's controller: places the wanted volume's game root, built in for
// the sample volume and the Test play type, otherwise loaded from the downloaded package.
// A package that is incomplete or cannot be read takes the child back to the shelf.
class Scene_Controll : public engine::Component {
 public:
  std::shared_ptr<engine::package::Package> assetBundle;
  std::shared_ptr<engine::package::ObjectLoad> assetBundleRequest;
  engine::Ref<engine::Object> loading_Contaner;
  engine::Ref<engine::Object> currentGameObject;
  std::vector<std::string> assetBundleNames;
  std::string assetFullFolder = "Data";
  std::string bookFolder;
  std::string iniFile;
  std::string contentFile;
  engine::Ref<engine::Object> objScale;
  std::string bundleTxt = ".bundle";
  engine::Ref<engine::ui::ProgressBar> Slider;

  // Places the built-in game root "Game/" + name.
  void SetScene(std::string name);
  // Places a game root that was already created (it becomes a child of this object).
  void SetScene(engine::Object* root);
  bool ContentsChecking(std::string bundleName);
  std::string GetObjNameFromString(const std::string& str) const;
  void Clip_Callback(engine::anim::ClipPlayer* clip);

  // What the child is told when the volume cannot be shown.
  static constexpr const char* kPackageProblemMessage =
      "책을 여는 데 문제가 생겼어요.\n책장에서 책을 다시 받아 주세요.";
  static constexpr const char* kPackageProblemButton = "확인";

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;

 private:
  engine::Routine LoadAssetBundle(std::string strBundleName);
  // The built-in game root read, parsed and its sounds decoded on a worker, then placed once
  // its pictures are decoded too (the loading view shows meanwhile).
  engine::Routine LoadBuiltIn(std::string name);
  static std::shared_ptr<engine::Object> BuildRoot(const engine::Prefab& prefab, std::string& error);
  // Pictures of the new root still being decoded ahead: its first frame would wait for them.
  // The loading view waits for them, but never longer than this.
  static bool PicturesPending();
  static constexpr int kPictureWaitFrames = 600;
  void PlaceBuiltIn(engine::Object& root);
  void ClosePackage();
  void HideObjScale();
  void PlaceRoot(engine::Object& root);
  // Logs why, hides the cover and offers the way back to the shelf.
  void ShowPackageProblem(const std::string& why);
  void BackToShelf();
};
