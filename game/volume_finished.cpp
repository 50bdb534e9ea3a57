/*
 * Reads the current data manager and the part number afresh at each call.
 */
#include "game/volume_finished.hpp"

#include "core/data_manager.hpp"

void CountVolumeFinished() {
  if (DataManager* dm = DataManager::current.get()) dm->CountFinishedPlay(DataManager::partNum);
}
