/*
 * Works on a volume's folder on disk and on its entries in DataManager's lists; deleting the
 * folder and forgetting the volume are separate calls, and neither does the other's part.
 */
#include "shell/volume_content.hpp"

#include <filesystem>

#include "core/data_manager.hpp"
#include "core/number_text.hpp"
#include "engine/core/data_written.hpp"
#include "engine/core/log.hpp"
#include "engine/device/services.hpp"
#include "engine/store/store.hpp"

namespace shell {

bool is_volume_number(int volume) { return volume >= 1 && volume <= DataManager::kVolumeCount; }

std::string volume_folder(int volume) {
  return engine::device::persistent_data_path() + "/Data/" + two_digits(volume);
}

bool delete_volume_folder(int volume) {
  const std::string path = volume_folder(volume);
  engine::log::info(path);
  std::error_code ec;
  // A folder that is already gone counts as deleted.
  if (!std::filesystem::exists(path, ec)) return true;
  std::filesystem::remove_all(path, ec);
  if (ec) {
    engine::log::error(path + ": " + ec.message());
    engine::log::error("Delete Error");
    return false;
  }
  engine::data_written();
  return true;
}

void forget_volume(DataManager& dm, int volume) {
  if (!is_volume_number(volume)) return;
  // Volumes count from 1, list entries from 0: volume 3 is entry 2.
  dm.bookDownLoadList[static_cast<std::size_t>(volume - 1)] = 0;
  dm.bookVersionList[static_cast<std::size_t>(volume - 1)] = 0;
}

void reload_download_list(DataManager& dm) {
  auto list = engine::store::values().load_int_array("bookDownLoad");
  if (!list) return;
  dm.bookDownLoadList = std::move(*list);
  // A stored list of another length is cut, or padded with 0, to one entry per volume.
  dm.bookDownLoadList.resize(static_cast<std::size_t>(DataManager::kVolumeCount), 0);
}

}  // namespace shell
