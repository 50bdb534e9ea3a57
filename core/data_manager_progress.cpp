/*
 * Keeps two records per volume, the number of finished plays and the last day played.
 * LoadProgress_PP() fills the lists from the store; the other two methods change one entry and
 * write the whole list back. Stored progress must therefore be loaded first, or the entries of
 * other volumes would be overwritten with defaults.
 */
#include <ctime>

#include "core/data_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/store/store.hpp"

namespace {

constexpr const char* kFinishKey = "bookFinish";
constexpr const char* kLastPlayKey = "bookLastPlay";

// Volumes count from 1 and list entries from 0; volume 0 would otherwise turn into a huge index.
bool valid_volume(int volume) { return volume >= 1 && volume <= DataManager::kVolumeCount; }

}  // namespace

std::string DataManager::TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Ten characters and the terminator fit for four-digit years.
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// Files from before these keys existed read as nothing finished; a value that does not parse
// is logged and read the same way, and the other keys are left alone.
void DataManager::LoadProgress_PP() {
  auto& values = engine::store::values();
  try {
    auto finished = values.load_int_array(kFinishKey);
    if (finished) {
      bookFinishList = std::move(*finished);
      bookFinishList.resize(static_cast<std::size_t>(kVolumeCount), 0);  // stored with fewer or more volumes
    }
  } catch (const engine::store::ValueFormatError& e) {
    engine::log::warning(std::string("stored bookFinish ") + e.what() + "; read as none finished");
  }
  // A try block of its own, so an unreadable finish list does not keep the days from being read.
  try {
    auto days = values.load(kLastPlayKey);
    if (days && days->is_array()) {
      // Copied entry by entry, so the list keeps its length; an entry that is not text becomes "".
      for (std::size_t i = 0; i < days->size() && i < bookLastPlayList.size(); ++i)
        bookLastPlayList[i] = (*days)[i].is_string() ? (*days)[i].get<std::string>() : std::string();
    } else if (days) {
      engine::log::warning("stored bookLastPlay is not a list of days; read as never played");
    }
  } catch (const engine::store::ValueFormatError& e) {
    engine::log::warning(std::string("stored bookLastPlay ") + e.what() + "; read as never played");
  }
}

void DataManager::SavePlayDay(int volume) {
  if (!valid_volume(volume)) return;
  bookLastPlayList[static_cast<std::size_t>(volume - 1)] = TodayText();
  engine::store::values().save(kLastPlayKey, bookLastPlayList);
}

void DataManager::CountFinishedPlay(int volume) {
  if (!valid_volume(volume)) return;
  ++bookFinishList[static_cast<std::size_t>(volume - 1)];
  engine::log::info("finished play of volume " + std::to_string(volume) + ": " +
                    std::to_string(bookFinishList[static_cast<std::size_t>(volume - 1)]));
  SaveVolumeArray(kFinishKey, bookFinishList);
  // Finishing also counts as playing today, so the day is stored here too.
  SavePlayDay(volume);
}
