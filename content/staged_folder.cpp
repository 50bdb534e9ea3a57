#include "content/staged_folder.hpp"

#include <system_error>

#include "engine/core/data_written.hpp"
#include "engine/core/log.hpp"

namespace fs = std::filesystem;

namespace content {

StagedFolder::StagedFolder(fs::path folder)
    : folder_(std::move(folder)),
      staging_(folder_.string() + ".staging"),
      previous_(folder_.string() + ".previous"),
      downloads_(folder_.string() + ".download") {}

fs::path StagedFolder::download_file(std::size_t index) const { return downloads_ / std::to_string(index); }

void StagedFolder::recover() const {
  std::error_code ec;
  if (fs::exists(previous_, ec)) {
    if (!fs::exists(folder_, ec)) {
      // Cut short between the two renames: the old copy goes back.
      fs::rename(previous_, folder_, ec);
      engine::log::warning("중단된 교체 되돌림 : " + folder_.string() + (ec ? " (" + ec.message() + ")" : ""));
    } else {
      fs::remove_all(previous_, ec);
      engine::log::info("이전 패키지 정리 : " + previous_.string());
    }
  }
  // Parts cut off in the transfer folder stay: the next download continues them. The folder
  // itself must be one: a file in its place would fail every download, a link would send the
  // parts elsewhere; either is removed.
  const fs::file_status transfers = fs::symlink_status(downloads_, ec);
  if (!ec && fs::exists(transfers) && !fs::is_directory(transfers)) {
    fs::remove(downloads_, ec);
    engine::log::warning("전송 폴더 자리의 파일 삭제 : " + downloads_.string() + (ec ? " (" + ec.message() + ")" : ""));
  }
  if (fs::exists(staging_, ec)) {
    fs::remove_all(staging_, ec);
    engine::log::info("남은 임시 폴더 삭제 : " + staging_.string() + (ec ? " (" + ec.message() + ")" : ""));
  }
}

void StagedFolder::begin(bool keep_transfers) const {
  fs::remove_all(staging_);
  if (!keep_transfers) fs::remove_all(downloads_);
  fs::create_directories(staging_);
  fs::create_directories(downloads_);
}

void StagedFolder::replace() const {
  std::error_code gone;
  fs::remove_all(downloads_, gone);
  fs::remove_all(previous_);
  const bool had_folder = fs::exists(folder_);
  if (had_folder) fs::rename(folder_, previous_);
  std::error_code ec;
  fs::rename(staging_, folder_, ec);
  if (ec) {
    std::error_code undo;
    if (had_folder) fs::rename(previous_, folder_, undo);
    throw fs::filesystem_error("cannot move the new package into place", staging_, folder_, ec);
  }
  engine::data_written();
}

void StagedFolder::drop_previous() const {
  std::error_code ec;
  fs::remove_all(previous_, ec);
  if (ec) engine::log::warning("이전 패키지 삭제 실패 : " + previous_.string() + " (" + ec.message() + ")");
}

void StagedFolder::discard(bool keep_transfers) const {
  for (const fs::path& folder : {staging_, downloads_}) {
    if (keep_transfers && folder == downloads_) continue;
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec) engine::log::warning("임시 폴더 삭제 실패 : " + folder.string() + " (" + ec.message() + ")");
  }
  if (keep_transfers) remove_whole_transfers();
}

void StagedFolder::remove_whole_transfers() const {
  // Transfers that arrived whole but were never moved to the staging folder are asked for
  // again next time; only parts cut off (with their resume notes) are continued.
  std::error_code ec;
  for (fs::directory_iterator it(downloads_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.ends_with(".part") || name.ends_with(".part.resume")) continue;
    std::error_code gone;
    fs::remove(it->path(), gone);
  }
}

}  // namespace content
