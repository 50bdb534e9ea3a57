/*
 * Brings one book volume up to date from the content server and then makes it playable or opens
 * it. AssetBundle_Content_Checking fills the fields that describe the request and starts the info
 * routine, which compares the server's version with the installed one; equal versions go straight
 * to ContentsCall, different ones start the download routine. New files gather in a staging folder
 * and replace the installed package after the checks pass. The routines share one set of fields
 * and transfer handles, so request_running_ admits one request at a time. Failures go through
 * ErrorCall, which undoes the attempt and opens the installed copy if there is one.
 */
#include "content/asset_bundle_manager.hpp"

#include "content/early_files.hpp"
#include "content/file_fetch.hpp"
#include "content/installed_package.hpp"
#include "content/staged_checks.hpp"

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "content/ini_file.hpp"
#include "content/package_check.hpp"
#include "content/package_files.hpp"
#include "content/staged_folder.hpp"
#include "core/data_manager.hpp"
#include "core/navigation.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/device/dialogs.hpp"
#include "engine/device/services.hpp"
#include "engine/net/http.hpp"
#include "engine/store/store.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoNetwork = "네트워크에 연결되어 있지 않습니다.\n잠시 후 다시 시도하여 주십시요.";
constexpr const char* kInfoIncomplete = "AssetBundleInfo.txt 다운로드에 실패하였습니다.";
constexpr const char* kNetworkLost = "다운로드에 실패하였습니다. 네트워크 미접속.";
constexpr const char* kFileFailed = "다운로드에 실패하였습니다.네트워크 에러";

// Any platform value other than "ios" counts as Android here, so a desktop run shows the toasts
// too.
bool on_android() { return engine::config().platform != "ios"; }

// The stream is closed before its state is read, so a failure while flushing the last bytes (a
// full disk, for example) is reported as false too.
bool write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

void AssetBundle_Manager::awake() {
  downloadRootURL = DataManager::current ? DataManager::current->webFileAddress : engine::config().content_url;
}

// Unlike CancelDownload, this leaves the item's state, the button and the slider alone. Clearing
// the request flag lets the next request in after the object is enabled again.
void AssetBundle_Manager::on_disable() {
  // Leaving the shelf ends the routines; the transfer goes with them. What was staged
  // stays until the next request removes it.
  content::cancel(request_);
  content::cancel(sums_request_);
  content::cancel(queued_);
  EndRequest();
}

// The shelf has one holder at a time, either an item that took it here or a running request. A
// second caller gets false until GiveShelfBack or EndRequest frees it.
bool AssetBundle_Manager::TakeShelf(BookState_Controller* item) {
  if (shelf_taken_) return false;
  shelf_taken_ = true;
  shelf_item_ = engine::Ref<BookState_Controller>(item);
  return true;
}

// Ignored during a request: the shelf then belongs to the request, and EndRequest frees it.
void AssetBundle_Manager::GiveShelfBack() {
  if (request_running_) return;
  shelf_taken_ = false;
  shelf_item_.reset();
}

void AssetBundle_Manager::EndRequest() {
  request_running_ = false;
  shelf_taken_ = false;
  shelf_item_.reset();
}

// The version that counts as installed, 0 meaning none. It needs selectBookNum and
// assetBundleFullPath to be set already. A record alone is not enough: if version 3 is recorded
// but the package is gone, this returns 0, which differs from the server's 3, so the files are
// fetched again. Without a DataManager the last known localVersion stands.
int AssetBundle_Manager::InstalledVersion() const {
  const DataManager* dm = DataManager::current.get();
  if (!dm) return localVersion;
  const auto i = static_cast<std::size_t>(selectBookNum);
  const int stored = dm->bookVersionList[i];
  if (stored == 0 && dm->bookDownLoadList[i] == 0) return 0;
  if (content::package_in_place(assetBundleFullPath)) return stored;
  engine::log::warning("설치 기록은 있으나 파일이 없음 : " + assetBundleFullPath + " (downloaded again)");
  return 0;
}

bool AssetBundle_Manager::NetworkChecking() const { return engine::device::is_reachable(); }

void AssetBundle_Manager::AssetBundle_Content_Checking(int bookNum, engine::ui::Button* button,
                                                       engine::ui::ProgressBar* slider, BookState_Controller* item) {
  engine::log::info("AssetBundle_Content_Checking!!!");
  // The index selects entries in the DataManager's per-volume lists, so it is checked before any
  // field changes.
  if (bookNum < 0 || bookNum >= DataManager::kVolumeCount) {
    engine::log::error("volume index " + std::to_string(bookNum) + " is outside 0 to 11; request ignored");
    return;
  }
  if (request_running_) {
    // The fields below describe the one request in flight; a second one would share them.
    engine::log::error("a request for volume index " + std::to_string(selectBookNum) + " is running; request for " +
                       std::to_string(bookNum) + " ignored");
    // The refused caller gets its own button and item released; the fields of the running request
    // stay as they are.
    if (button) button->set_interactable(true);
    if (item) item->SetDownloadDupge(false);
    return;
  }
  request_running_ = true;
  shelf_taken_ = true;
  // From here the request itself holds the shelf, so an item that took it earlier is forgotten and
  // CancelDownload acts on the request instead.
  shelf_item_.reset();
  downLoadSlider = engine::Ref<engine::ui::ProgressBar>(slider);
  dimBtn = engine::Ref<engine::ui::Button>(button);
  selectBookNum = bookNum;
  bookState_Controller = engine::Ref<BookState_Controller>(item);
  // Kept so that Abandon can put the item back as it was. It has to be read before the download
  // changes the state.
  if (bookState_Controller) oldBookState = bookState_Controller->currentBookState;

  if (dimBtn) dimBtn->set_interactable(false);
  if (bookState_Controller) bookState_Controller->SetDownloadDupge(true);

  // Folders are numbered from one while bookNum starts at zero: index 0 uses two_digits(1).
  assetBundleRootPath = "/Data/" + content::two_digits(bookNum + 1);
  assetBundleFullPath = engine::device::persistent_data_path() + assetBundleRootPath;
  engine::log::info("assetBundleFullPath : " + assetBundleFullPath);
  // Before the installed copy is looked at: a replacement cut short gets its old copy back.
  content::StagedFolder(assetBundleFullPath).recover();

  if (DataManager* dm = DataManager::current.get()) {
    localVersion = InstalledVersion();
    downloadFullURL = downloadRootURL + dm->subPath[static_cast<std::size_t>(selectBookNum)];
  }
  engine::log::info("downloadFullURL : " + downloadFullURL);
  FolderCheck();

  // Being offline is not fatal for an installed volume: localVersion is set by now, and ErrorCall
  // opens the installed copy when it is not 0.
  if (NetworkChecking())
    start_routine("AssetBundleInfo_Download", AssetBundleInfo_Download());
  else
    ErrorCall(kNoNetwork);
}

void AssetBundle_Manager::FolderCheck() {
  content::ensure_download_folder(assetBundleFullPath);
}

// Fetches and checks the info file, stages it, reads the version and file list from it, and
// decides between opening the volume and downloading it. Each failure calls ErrorCall and must
// leave the routine at once, because the request has ended by then.
engine::Routine AssetBundle_Manager::AssetBundleInfo_Download() {
  engine::log::info(downloadFullURL + content::kInfoFileName);
  const std::string address = downloadFullURL + content::kInfoFileName + content::request_time_query();
  engine::log::info("다운로드 경로 : " + address);
  // The check list beside the info file is asked for at the same time. A new version's
  // files start on the network worker the moment both are back (see EarlyFiles).
  const auto early = content::EarlyFiles::create(
      {localVersion, game_bundle(), downloadFullURL, content::StagedFolder(assetBundleFullPath).downloads()});
  const auto www = engine::net::client().get(address, early->for_info());
  const auto sums = engine::net::client().get(
      downloadFullURL + content::kManifestFileName + content::request_time_query(), early->for_sums());
  // Both handles are kept in members so that on_disable and Abandon can cancel transfers that this
  // routine is waiting for.
  request_ = www;
  sums_request_ = sums;
  co_await www;
  request_.reset();
  // The files started behind whichever reply came back last.
  queued_ = www->follow_ups();
  // If the check list is still on its way, its follow-ups are collected after it has been awaited
  // further down.
  if (queued_.empty() && sums->is_done()) queued_ = sums->follow_ups();

  if (www->failed()) {
    ErrorCall("다운로드 오류 : " + www->error());
    co_return;
  }
  if (!content::request_succeeded(*www)) {
    ErrorCall(kInfoIncomplete);
    co_return;
  }
  engine::log::info("AssetBundleInfo.txt 다운로드 성공");

  // The info file is checked whole before anything is written: a page that is not an info
  // file (a Wi-Fi login page answering every address) or one without the game's package
  // never replaces what is installed.
  if (auto refused = content::refuse_fetched_info(www->text(), game_bundle())) {
    ErrorCall(*refused == content::InfoRefusal::unsafe_name ? kFileFailed : kInfoIncomplete);
    co_return;
  }

  const content::StagedFolder folder(assetBundleFullPath);
  try {
    // Files of a new version may already be arriving in the transfer folder through EarlyFiles, so
    // preparing the staging folder must not clear them.
    folder.begin(/*keep_transfers=*/true);
  } catch (const fs::filesystem_error& e) {
    engine::log::error(std::string("저장 실패 : cannot prepare the download folder: ") + e.what() + " (" +
                       content::storage_note(folder.staging()) + ")");
    ErrorCall(kFileFailed);
    co_return;
  }
  if (!write_file(folder.staging() / content::kInfoFileName, www->text())) {
    engine::log::error("저장 실패 : cannot write " + (folder.staging() / content::kInfoFileName).string() + " (" +
                       content::storage_note(folder.staging()) + ")");
    ErrorCall(kFileFailed);
    co_return;
  }
  co_await engine::next_frame;

  // IniFile is given a path relative to the persistent data folder, with forward slashes, so the
  // staged folder's full path is converted first.
  IniFile ini(fs::relative(folder.staging(), engine::device::persistent_data_path()).generic_string() + "/" +
              content::kInfoFileName);
  co_await engine::next_frame;

  const content::PackageInfo info = content::read_package_info(ini);
  iniVer = info.version;
  assetBundleNames = info.files;
  engine::log::info("Info Ver: " + std::to_string(iniVer) + ", Bundle Length: " + std::to_string(assetBundleNames.size()));

  if (DataManager::current) localVersion = InstalledVersion();
  newVersion = iniVer;
  engine::log::info("Server Ver: " + std::to_string(iniVer) + ", Local Ver " + std::to_string(localVersion));

  // Any difference leads to a download, not just a higher number: with 3 installed and 2 on the
  // server, version 2 is fetched.
  if (newVersion == localVersion) {
    engine::log::info("버젼이 같음 => Contents CallBack");
    // Nothing more is needed from the server, so the check list and any files started early are
    // dropped along with the staged info file.
    content::cancel(sums_request_);
    content::cancel(queued_);
    folder.discard();
    ShowButton();
    if (bookState_Controller) bookState_Controller->SetBookState(BookItemState::Play);
    ContentsCall();
    co_return;
  }
  engine::log::info(localVersion != 0 ? "새로운 버젼!!" : "처음 받음!!");
  if (on_android() && localVersion != 0) engine::device::show_toast("새로운 버젼이 있습니다.");
  // Digests left from an earlier request must not be applied to this one; they would remain if the
  // server has no check list.
  manifest_.clear();
  // The check list's handle moves to request_, the slot for whichever transfer is being waited on,
  // so cancelling still reaches it.
  sums_request_.reset();
  if (!assetBundleNames.empty()) {
    // The check list, when the server has one (older ones answer 404).
    request_ = sums;
    co_await sums;
    request_.reset();
    if (queued_.empty()) queued_ = sums->follow_ups();
    // Tested ahead of the general failure checks, because a missing list is allowed: the manifest
    // stays empty and the download goes on.
    if (sums->status() == 404) {
      engine::log::info(std::string(content::kManifestFileName) + " 없음 : 파일 확인 없이 받음");
    } else if (sums->failed()) {
      ErrorCall("다운로드 오류 : " + sums->error());
      co_return;
    } else if (!content::request_succeeded(*sums)) {
      ErrorCall(kInfoIncomplete);
      co_return;
    } else {
      const auto parsed = content::parse_manifest(sums->text());
      // The list must name each file of the info file. One that leaves a file out is refused as a
      // whole, rather than letting that file through without a digest.
      const auto unnamed = parsed ? content::first_unnamed(*parsed, assetBundleNames) : std::nullopt;
      if (!parsed || unnamed) {
        engine::log::error(std::string(content::kManifestFileName) + " 거부 : " +
                           (parsed ? "it does not name " + *unnamed : std::string("a line is not \"digest  name\"")));
        ErrorCall(kFileFailed);
        co_return;
      }
      manifest_ = *parsed;
    }
  }
  // The item shows the download before the routine runs: with no files listed, the
  // routine ends at once and leaves the item playable.
  if (downLoadSlider) downLoadSlider->object()->set_active(true);
  if (bookState_Controller) bookState_Controller->SetBookState(BookItemState::DownLoad);
  start_routine("AssetBundle_Download", AssetBundle_Download());
}

// Fetches the listed files into staging, checks them, swaps them in and records the version. The
// installed package is not touched before folder.replace(), so a failure up to there leaves the
// old version usable.
engine::Routine AssetBundle_Manager::AssetBundle_Download() {
  const content::StagedFolder folder(assetBundleFullPath);
  const std::size_t n = assetBundleNames.size();
  // Each file gets an equal part of the bar whatever its size: 4 files give 0.25 each. An empty
  // list gives 0 instead of dividing by zero.
  const float share = n ? 1.0f / static_cast<float>(n) : 0.0f;
  std::size_t completed = 0;
  content::FileFetch job;
  job.base_url = downloadFullURL;
  job.names = assetBundleNames;
  job.staging = folder.staging();
  job.transfers = folder.downloads();
  job.network_ok = [this] { return NetworkChecking(); };
  job.digests = manifest_;
  job.resumable = true;
  // With 4 files, half of the third one (i = 2, progress 0.5) puts the bar at 0.5 + 0.125 = 0.625.
  job.on_progress = [this, share](std::size_t i, float file_progress) {
    const float done = static_cast<float>(i) * share;
    const float part = share * file_progress;
    if (downLoadSlider) downLoadSlider->set_value(done + part);
    engine::log::info(std::to_string(done) + " , " + std::to_string(part));
  };
  content::StagedChecks checks;
  const std::string root = game_root();
  // The references point at locals of this routine, which stay alive in its frame while FetchFiles
  // is awaited. The job itself is moved away, so the callback must not refer to it.
  job.on_file_done = [this, share, &completed, &checks, &folder, &root](std::size_t i) {
    if (downLoadSlider) downLoadSlider->set_value(static_cast<float>(i + 1) * share);
    ++completed;
    checks.arrived(folder.staging(), assetBundleNames[i], root);
  };
  // The fetch gets pointers to the members themselves, the same handles that on_disable and
  // Abandon cancel.
  job.request_slot = &request_;
  job.queued = &queued_;
  content::FetchOutcome outcome = content::FetchOutcome::done;
  co_await content::FetchFiles(std::move(job), outcome);
  content::cancel(queued_);
  if (outcome == content::FetchOutcome::network_lost) {
    ErrorCall(kNetworkLost);
    co_return;
  }
  if (outcome == content::FetchOutcome::file_failed) {
    ErrorCall(kFileFailed);
    co_return;
  }

  // The outcome alone is not relied on: the callback must have run once for each listed file.
  if (completed != n) {
    ErrorCall(kFileFailed);
    co_return;
  }
  engine::log::info("모든 에셋번들 다운로드 완료");
  // A body cut short without a length, or a server that announced too few bytes, arrives
  // as "complete": the game's package is opened and every entry's CRC read before the swap
  // (on a worker thread from the moment it arrived; here only what is left is waited for).
  if (auto problem = checks.problem()) {
    engine::log::error("받은 패키지 손상 : " + *problem);
    ErrorCall(kFileFailed);
    co_return;
  }
  // Recorded as installed only with every listed file in place.
  if (!content::package_in_place(folder.staging())) {
    engine::log::error("받은 패키지 불완전 : not every listed file is in " + folder.staging().string());
    ErrorCall(kFileFailed);
    co_return;
  }
  try {
    folder.replace();
  } catch (const fs::filesystem_error& e) {
    engine::log::error(std::string("cannot install the new package: ") + e.what());
    ErrorCall(kFileFailed);
    co_return;
  }
  // The order matters: files in place first, then the record, then the flush, and the previous
  // copy is dropped last. Recording earlier could leave a version noted whose files were never
  // installed.
  if (DataManager* dm = DataManager::current.get()) {
    dm->bookVersionList[static_cast<std::size_t>(selectBookNum)] = newVersion;
    dm->bookDownLoadList[static_cast<std::size_t>(selectBookNum)] = 1;
    dm->SaveVolumeArray("bookVersion", dm->bookVersionList);
    dm->SaveVolumeArray("bookDownLoad", dm->bookDownLoadList);
    engine::store::flush();
  }
  folder.drop_previous();
  FinishDownload();
  co_await engine::next_frame;
}

// The volume's base name in the package; its number counts from one. The scene_names folder stands
// in when there is no DataManager.
std::string AssetBundle_Manager::game_root() const {
  const std::string project =
      DataManager::current ? DataManager::current->projectFolder : std::string(scene_names::kProjectFolder);
  return content::game_root_name(project, selectBookNum + 1);
}

std::string AssetBundle_Manager::game_bundle() const { return game_root() + ".bundle"; }

// Leaves the volume playable on the shelf without opening it, unlike the equal-version path, which
// calls ContentsCall. localVersion takes the new number so that it matches what is now on disk.
void AssetBundle_Manager::FinishDownload() {
  EndRequest();
  localVersion = newVersion;
  if (downLoadSlider) downLoadSlider->object()->set_active(false);
  ShowButton();
  if (bookState_Controller) {
    bookState_Controller->SetBookState(BookItemState::Play);
    bookState_Controller->SetDownloadDupge(false);
  }
}

void AssetBundle_Manager::ShowButton() {
  if (!dimBtn) return;
  dimBtn->object()->set_active(true);
  dimBtn->set_interactable(true);
}

// Shared by cancelling and failing. Transfers are cancelled before the staged copy is discarded.
// The callers still have to restore the button and call EndRequest.
void AssetBundle_Manager::Abandon() {
  content::cancel(request_);
  content::cancel(sums_request_);
  content::cancel(queued_);
  // Parts cut off stay for the next attempt; the staged copy goes.
  content::StagedFolder(assetBundleFullPath).discard(/*keep_transfers=*/true);
  if (bookState_Controller) bookState_Controller->SetBookState(oldBookState);
}

// With no request running, the call is passed to the item holding the shelf, if any. Otherwise
// both routines are stopped before Abandon, so neither can carry on with a staging folder that has
// been discarded.
void AssetBundle_Manager::CancelDownload() {
  if (!request_running_) {
    if (shelf_item_) shelf_item_->DropVolumeAction();
    return;
  }
  engine::log::info("다운로드 취소 : " + assetBundleFullPath);
  stop_routine("AssetBundleInfo_Download");
  stop_routine("AssetBundle_Download");
  Abandon();
  if (downLoadSlider) downLoadSlider->object()->set_active(false);
  ShowButton();
  EndRequest();
  if (bookState_Controller) bookState_Controller->SetDownloadDupge(false);
}

// Ends the request after a failure. A volume with a version installed is opened anyway: a failed
// update from version 3 still opens 3, while with localVersion 0 the user stays on the shelf with
// the button enabled again.
void AssetBundle_Manager::ErrorCall(std::string msg) {
  engine::log::info("Error :" + msg);
  Abandon();
  if (on_android()) engine::device::show_toast(msg);
  ShowButton();
  EndRequest();
  if (localVersion != 0) ContentsCall();
  if (bookState_Controller) bookState_Controller->SetDownloadDupge(false);
}

// Opens the selected volume according to the current tab: 0 goes to its game scene, 1 to the title
// song, and other values navigate nowhere. The request is ended first, so this holds even without
// a DataManager.
void AssetBundle_Manager::ContentsCall() {
  engine::log::info("Contents 진입");
  EndRequest();
  DataManager* dm = DataManager::current.get();
  if (!dm) return;
  if (DataManager::isFirstTabIndex == 0) {
    dm->currentVideoType = VideoType::None;
    engine::log::info("Tab1 !!!! Contents");
    // partNum counts from one: volume index 4 opens the game root scene for part 5.
    DataManager::partNum = selectBookNum + 1;
    navigation::Go(*dm, {.next = scene_names::GameRoot(DataManager::partNum),
                         .via = scene_names::kContaner,
                         .logNext = true});
  } else if (DataManager::isFirstTabIndex == 1) {
    engine::log::info("Tab2 !!!! Contents");
    navigation::GoToTitleSong(*dm, scene_names::kMain);
  }
}

