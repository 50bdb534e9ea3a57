#include "content/staged_folder.hpp"

#include <system_error>

#include "engine/core/log.hpp"

namespace fs = std::filesystem;

namespace content {

StagedFolder::StagedFolder(fs::path folder)
    : folder_(std::move(folder)), staging_(folder_.string() + ".staging"), previous_(folder_.string() + ".previous") {}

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
  if (fs::exists(staging_, ec)) {
    fs::remove_all(staging_, ec);
    engine::log::info("남은 임시 폴더 삭제 : " + staging_.string() + (ec ? " (" + ec.message() + ")" : ""));
  }
}

void StagedFolder::begin() const {
  fs::remove_all(staging_);
  fs::create_directories(staging_);
}

void StagedFolder::replace() const {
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
}

void StagedFolder::drop_previous() const {
  std::error_code ec;
  fs::remove_all(previous_, ec);
  if (ec) engine::log::warning("이전 패키지 삭제 실패 : " + previous_.string() + " (" + ec.message() + ")");
}

void StagedFolder::discard() const {
  std::error_code ec;
  fs::remove_all(staging_, ec);
  if (ec) engine::log::warning("임시 폴더 삭제 실패 : " + staging_.string() + " (" + ec.message() + ")");
}

}  // namespace content
