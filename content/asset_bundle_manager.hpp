#pragma once
#include "content/package_manifest.hpp"
#include <memory>
#include <string>
#include <vector>

#include "content/book_state_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"

namespace engine::net {
class Request;
}

// The shelf's package downloader (on the object tagged "AssetBundle_Manager"): fetches a
// volume's info file, compares versions and downloads the package files behind the
// item's progress bar. A new package is put together beside the installed one and only
// replaces it, with the stored version and flag, once every file has arrived.
class AssetBundle_Manager : public engine::Component {
 public:
  std::string assetBundleRootPath;
  std::string assetBundleFullPath;
  std::string downloadRootURL;
  std::string downloadFullURL;
  std::vector<std::string> assetBundleNames;
  int selectBookNum = 0;
  int iniVer = 1;
  int localVersion = 0;
  int newVersion = 0;
  engine::Ref<engine::ui::ProgressBar> downLoadSlider;
  engine::Ref<engine::ui::Button> dimBtn;
  engine::Ref<BookState_Controller> bookState_Controller;
  BookItemState oldBookState = BookItemState::NoDownLoad;

  // Starts a request for volume index bookNum (0 to 11); the item may be null.
  void AssetBundle_Content_Checking(int bookNum, engine::ui::Button* dimBtn, engine::ui::ProgressBar* downLoadSlider,
                                    BookState_Controller* bookState_Controller);
  void ContentsCall();
  void ErrorCall(std::string msg);
  bool NetworkChecking() const;
  void FolderCheck();

  // The shelf takes one volume action at a time: an item takes it at the tap (before its
  // touch sound) and the request it starts gives it back when it ends. False while taken.
  bool TakeShelf(BookState_Controller* item = nullptr);
  void GiveShelfBack();
  bool ShelfTaken() const { return shelf_taken_; }
  // The download cover's ✕: ends the request in flight without opening anything (or, during
  // the tap's touch sound, the request about to start). Parts cut off stay for a later resume;
  // the item goes back to its state before the request.
  void CancelDownload();

 protected:
  void awake() override;
  void on_disable() override;

 private:
  engine::Routine AssetBundleInfo_Download();
  engine::Routine AssetBundle_Download();
  void FinishDownload();
  void ShowButton();
  // The request has ended: the shelf is free for the next one.
  void EndRequest();
  // Cancels the transfers, removes the staged copy (parts cut off stay) and puts the item
  // back in its state before the request.
  void Abandon();
  // The stored version of the current volume; 0 when its files are not in place, so that a
  // folder emptied or removed behind the app's back is downloaded again.
  int InstalledVersion() const;
  // The game root of the current request and its package file name.
  std::string game_root() const;
  std::string game_bundle() const;

  bool shelf_taken_ = false;
  engine::Ref<BookState_Controller> shelf_item_;  // the item that took the shelf, until its request starts
  bool request_running_ = false;  // from AssetBundle_Content_Checking until the request ends
  // The transfers in flight, kept here only to be cancelled; the routines hold their own.
  std::shared_ptr<engine::net::Request> request_;
  std::shared_ptr<engine::net::Request> sums_request_;  // the check list, asked for with the info file
  std::vector<std::shared_ptr<engine::net::Request>> queued_;  // package files asked for ahead
  content::PackageManifest manifest_;                          // digests of the current request's files
};
