#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/render_target.hpp"

// Saves what its camera sees as a PNG into the gallery folder under the shared storage root
// and tells the child in a dialog whether the picture was saved.
class ScreenShot : public engine::Component {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  engine::Ref<engine::render::Camera> obj_Camera;
  std::string m_DefaultPath = "DCIM/Camera/토바린 한글 스마트 앱";
  std::string m_AppName = "토바린 한글 스마트 앱";
  std::string myFolderLocation;
  int resWidth = 0;
  int resHeight = 0;
  std::shared_ptr<engine::render::RenderTarget> rt;
  engine::render::PixelImage screenShot;
  // Time source of the file names (the system clock unless replaced).
  Clock clock = [] { return std::chrono::system_clock::now(); };

  void ClickScreenShot();
  void Reset();
  void ScreenShot_Close();

  // "yyyy-MM-dd_HH-mm-ss.png" of `t` in local time.
  static std::string FileNameFor(std::chrono::system_clock::time_point t);
  // The gallery folder below the storage root.
  std::string GalleryFolder() const;
  // The folder in the app's data that keeps a picture the gallery could not take.
  std::string FallbackFolder() const;

 protected:
  void awake() override;
  void start() override;

 private:
  // Makes sure `path` exists; on failure switches myFolderLocation to the fallback folder.
  bool FolderCheck(const std::string& path);
  engine::Routine CaptureRoutine();
  engine::Routine ResetRoutine();
  bool Capture(const std::string& file_name);
  bool SavePicture(const std::string& file_name);
  void ShowResult(bool saved);
  void ReadScreenSize();
};
