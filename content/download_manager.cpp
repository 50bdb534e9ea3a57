/*
 * Fetches one package in two chained routines. The first downloads the info file, stages it and
 * reads the version and file names from it; the second fetches those files into the same staging
 * folder, checks them and swaps the folder into place. Each routine builds its own StagedFolder
 * from the same path, so the info file staged by the first is installed together with the
 * packages. The transfers in flight sit in request_ and queued_, where on_disable can reach them
 * to cancel. A failure is logged and ends the chain without a retry.
 */
#include "content/download_manager.hpp"

#include "content/file_fetch.hpp"

#include <filesystem>
#include <fstream>

#include "content/ini_file.hpp"
#include "content/package_check.hpp"
#include "content/package_files.hpp"
#include "content/staged_folder.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/device/services.hpp"
#include "engine/net/http.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileFailed = "다운로드에 실패하였습니다.네트워크 에러";

}  // namespace

void DownloadManager::awake() {
  if (downloadURL.empty()) downloadURL = engine::config().content_url;
  assetBundleFullPath = engine::device::persistent_data_path() + "/Data/01";
  // Recovery comes before FolderCheck, so it sees the folder as the last run left it and not one
  // that was just created.
  content::StagedFolder(assetBundleFullPath).recover();
  FolderCheck();
}

void DownloadManager::start() {
  if (!NetworkChecking()) {
    engine::log::info("다운로드에 실패하였습니다.\n잠시 후 다시 시도하여 주십시요.");
    return;
  }
  start_routine("AssetBundleInfo_Download", AssetBundleInfo_Download());
}

void DownloadManager::on_disable() {
  content::cancel(request_);
  content::cancel(queued_);
}

bool DownloadManager::NetworkChecking() const { return engine::device::is_reachable(); }

void DownloadManager::FolderCheck() {
  content::ensure_download_folder(assetBundleFullPath);
}

engine::Routine DownloadManager::AssetBundleInfo_Download() {
  const std::string address = downloadURL + content::kInfoFileName;
  engine::log::info("다운로드 경로 : " + address);
  request_ = engine::net::client().get(address);
  // A second owner of the request: request_ is emptied once the wait is over, while the reply is
  // still read further down.
  auto www = request_;
  co_await www;
  request_.reset();
  if (www->failed()) {
    engine::log::info("다운로드 오류 : " + www->error());
    co_return;
  }
  if (!content::request_succeeded(*www)) {
    engine::log::info("AssetBundleInfo.txt 다운로드에 실패하였습니다.");
    co_return;
  }
  engine::log::info("AssetBundleInfo.txt 다운로드 성공");

  // The text is judged in memory, so a refused info file never touches the staging folder.
  if (auto refused = content::refuse_fetched_info(www->text(), "")) {
    engine::log::info(*refused == content::InfoRefusal::unsafe_name ? kFileFailed
                                                                     : "AssetBundleInfo.txt 다운로드에 실패하였습니다.");
    co_return;
  }
  const content::StagedFolder folder(assetBundleFullPath);
  try {
    folder.begin();
    std::ofstream out(folder.staging() / content::kInfoFileName, std::ios::binary | std::ios::trunc);
    out << www->text();
    // Closing first pushes out the buffered bytes, so the test below also catches a write that
    // fails only at the end. The exception thrown there lands in the catch below and is cleaned up
    // like a failed begin().
    out.close();
    if (!out) throw fs::filesystem_error("cannot write", folder.staging() / content::kInfoFileName,
                                         std::make_error_code(std::errc::io_error));
  } catch (const fs::filesystem_error& e) {
    engine::log::error(e.what());
    folder.discard();
    co_return;
  }
  co_await engine::next_frame;

  // IniFile puts the data folder in front of the name it gets, so the absolute staging path is
  // made relative first. This relies on persistent_data_path() and the config's data_dir naming
  // the same folder.
  IniFile ini(fs::relative(folder.staging(), engine::device::persistent_data_path()).generic_string() + "/" +
              content::kInfoFileName);
  const content::PackageInfo info = content::read_package_info(ini);
  iniVer = info.version;
  assetBundleNames = info.files;
  engine::log::info(std::to_string(iniVer) + " : " + std::to_string(assetBundleNames.size()));
  start_routine("AssetBundle_Download", AssetBundle_Download());
}

engine::Routine DownloadManager::AssetBundle_Download() {
  const content::StagedFolder folder(assetBundleFullPath);
  content::FileFetch job;
  job.base_url = downloadURL;
  job.names = assetBundleNames;
  job.staging = folder.staging();
  job.transfers = folder.downloads();
  // The job keeps `this` and the addresses of two members, so the component has to outlive the
  // routine.
  job.network_ok = [this] { return NetworkChecking(); };
  job.request_slot = &request_;
  job.queued = &queued_;
  content::FetchOutcome outcome = content::FetchOutcome::done;
  co_await content::FetchFiles(std::move(job), outcome);
  content::cancel(queued_);
  if (outcome != content::FetchOutcome::done) {
    engine::log::info(outcome == content::FetchOutcome::network_lost ? "다운로드에 실패하였습니다. 네트워크 미접속."
                                                                      : kFileFailed);
    folder.discard();
    co_return;
  }
  // The check runs while the old package is still in place, so a damaged set costs only the staged
  // files.
  if (auto problem = content::staged_packages_problem(folder.staging(), assetBundleNames, "")) {
    engine::log::error("받은 패키지 손상 : " + *problem);
    engine::log::info(kFileFailed);
    folder.discard();
    co_return;
  }
  try {
    // After a failed swap neither discard() nor drop_previous() is called; the next awake() starts
    // with recover() on the same path.
    folder.replace();
  } catch (const fs::filesystem_error& e) {
    engine::log::error(std::string("cannot install the new package: ") + e.what());
    co_return;
  }
  folder.drop_previous();
  engine::log::info("모든 에셋번들 다운로드 완료");
}

