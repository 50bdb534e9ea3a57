/*
 * Yes quits the app; no hides the popup through DataManager, if there is one.
 */
#include "shell/back_popup_controll.hpp"

#include "core/data_manager.hpp"
#include "engine/device/services.hpp"

void BackPopup_Controll::YesBtnFn() { engine::device::quit(); }

void BackPopup_Controll::NoBtnFn() {
  if (DataManager* dm = DataManager::current.get()) dm->SetBackPopupVisible(false);
}

