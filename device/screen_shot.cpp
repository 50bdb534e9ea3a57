/*
 * Takes one picture per click: a coroutine wakes the camera's object, waits for the frame to end,
 * renders off screen, writes the PNG and reports the outcome in a dialog. SavePicture tries the
 * gallery folder first and falls back to a folder in the app's data. The two steps share
 * screenShot for the pixels and myFolderLocation for the folder in use, which FolderCheck may
 * switch. Capture leaves the render target in rt until Reset drops it or the next capture replaces
 * it.
 */
#include "device/screen_shot.hpp"

#include <ctime>
#include <filesystem>

#include "core/data_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/device/dialogs.hpp"
#include "engine/device/new_file.hpp"
#include "engine/device/services.hpp"

namespace fs = std::filesystem;

// Fractions of a second are dropped, so two pictures within one second ask for the same name;
// SavePicture copes with a file saved under another one. The 19 characters of the time fit well
// inside the 32-byte buffer.
std::string ScreenShot::FileNameFor(std::chrono::system_clock::time_point t) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
  return std::string(text) + ".png";
}

std::string ScreenShot::GalleryFolder() const {
  // m_DefaultPath must stay relative: joining an absolute path would discard the storage root.
  return (fs::path(engine::device::storage_root()) / m_DefaultPath).string();
}

std::string ScreenShot::FallbackFolder() const {
  return engine::device::persistent_data_path() + "/mnt/sdcard/DCIM/Camera/" + m_AppName;
}

void ScreenShot::awake() { myFolderLocation = GalleryFolder(); }

void ScreenShot::start() {
  ReadScreenSize();
  FolderCheck(myFolderLocation);
}

void ScreenShot::ReadScreenSize() {
  resWidth = engine::device::screen_width();
  resHeight = engine::device::screen_height();
}

bool ScreenShot::FolderCheck(const std::string& path) {
  std::error_code ec;
  const bool exists = fs::is_directory(path, ec);
  engine::log::info(path + " !Directory.Exists: " + (exists ? "False" : "True"));
  if (exists) return true;
  engine::log::info("CreateDirector");
  fs::create_directories(path, ec);
  // Looks at the disk again because create_directories also returns false when the folder already
  // exists.
  if (fs::is_directory(path, ec)) {
    engine::log::info("Camera 폴더 생성됨  : " + path);
    return true;
  }
  engine::log::error("screenshot: cannot create " + path + (ec ? ": " + ec.message() : std::string()));
  // Callers pass myFolderLocation itself, so path refers to this member and changes with it; the
  // message above has to be built first.
  myFolderLocation = FallbackFolder();
  fs::create_directories(myFolderLocation, ec);
  return false;
}

void ScreenShot::ClickScreenShot() { start_routine(CaptureRoutine()); }

engine::Routine ScreenShot::CaptureRoutine() {
  if (obj_Camera) obj_Camera->object()->set_active(true);
  co_await engine::end_of_frame;
  const std::string file_name = FileNameFor(clock());
  // A failed capture skips the saving, but the dialog below still appears and tells of the
  // failure.
  const bool saved = Capture(file_name) && SavePicture(file_name);
  co_await engine::end_of_frame;
  ShowResult(saved);
  ScreenShot_Close();
}

bool ScreenShot::Capture(const std::string& file_name) {
  engine::render::Camera* camera = obj_Camera.get();
  if (!camera) {
    engine::log::error("screenshot: no camera for " + file_name);
    return false;
  }
  // Covers a size that is still zero; a size already read is kept.
  if (resWidth <= 0 || resHeight <= 0) ReadScreenSize();
  rt = engine::render::RenderTarget::create(resWidth, resHeight);
  camera->set_target(rt);
  camera->render();
  // What the camera sees: the whole target, or its letterboxed part of it.
  screenShot = rt->read_pixels(camera->pixel_rect());
  // Detached before the empty check, so both ways out leave the camera without the off-screen
  // target.
  camera->set_target(nullptr);
  if (screenShot.empty()) {
    engine::log::error("screenshot: the camera drew nothing for " + file_name);
    return false;
  }
  return true;
}

bool ScreenShot::SavePicture(const std::string& file_name) {
  const auto png = screenShot.encode_png(false);
  if (png.empty()) return false;
  // Set anew for each picture, so an earlier switch to the fallback folder does not stick.
  myFolderLocation = GalleryFolder();
  const std::string destination = myFolderLocation + "/" + file_name;
  engine::log::info("myScreenshotLocation : " + destination);
  if (FolderCheck(myFolderLocation)) {
    const auto saved = engine::device::write_new_file(myFolderLocation, file_name, png);
    if (saved.ok) {
      if (saved.path.string() != destination) engine::log::info("screenshot: name taken, saved as " + saved.path.string());
      engine::device::scan_media_file("file://" + saved.path.string());
      return fs::is_regular_file(saved.path);
    }
    engine::log::error("screenshot: cannot save " + destination + ": " + saved.error);
    // Here the folder was fine but the write failed, so the switch that FolderCheck makes for a
    // bad folder has to be made by hand.
    myFolderLocation = FallbackFolder();
    std::error_code ec;
    fs::create_directories(myFolderLocation, ec);
  }
  // The gallery did not take it: keep the picture in the app's data and report the failure.
  const auto kept = engine::device::write_new_file(myFolderLocation, file_name, png);
  if (kept.ok)
    engine::log::info("screenshot: picture kept in " + kept.path.string());
  else
    engine::log::error("screenshot: picture lost: " + kept.error);
  // False even when the copy was kept, because the result tells whether the gallery has the
  // picture.
  return false;
}

void ScreenShot::ShowResult(bool saved) {
  const std::string answer = saved ? "Ok action callback-Save Complete" : "Ok action callback-Save Fail";
  // Captures the text by value, so the copies held by the button and by on_dismiss do not depend
  // on this function's locals.
  auto log_answer = [answer] { engine::log::info(answer); };
  engine::device::Dialog dialog;
  dialog.title = DataManager::APP_NAME;
  dialog.message = saved ? "이미지가 저장되었습니다." : "이미지가 정상적으로 저장되지 않았습니다.";
  dialog.buttons.push_back({"확인", log_answer});
  dialog.on_dismiss = log_answer;
  engine::device::show_dialog(std::move(dialog));
}

void ScreenShot::Reset() { start_routine("ResetRoutine", ResetRoutine()); }

// Memory is released at once, while the camera's object stays active for two more seconds.
engine::Routine ScreenShot::ResetRoutine() {
  rt.reset();
  screenShot = {};
  co_await engine::seconds(2);
  if (obj_Camera) obj_Camera->object()->set_active(false);
}

// Frees the pixels only; rt stays allocated.
void ScreenShot::ScreenShot_Close() { screenShot = {}; }
