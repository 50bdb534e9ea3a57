#include "shell/back_popup_controll.hpp"

#include "core/data_manager.hpp"
#include "core/parental_gate.hpp"
#include "engine/core/config.hpp"
#include "engine/device/services.hpp"

// A kiosk ends only after the parents' question; a wrong answer leaves the popup up.
void BackPopup_Controll::YesBtnFn() {
  if (engine::config().kiosk) {
    parental_gate::Require([] { engine::device::quit(); });
  } else {
    engine::device::quit();
  }
}

void BackPopup_Controll::NoBtnFn() {
  if (DataManager* dm = DataManager::current.get()) dm->SetBackPopupVisible(false);
}

