#include "shell/back_popup_controll.hpp"

#include "core/data_manager.hpp"
#include "engine/core/registry.hpp"
#include "engine/device/services.hpp"

void BackPopup_Controll::YesBtnFn() { engine::device::quit(); }

void BackPopup_Controll::NoBtnFn() {
  if (DataManager* dm = DataManager::current.get()) dm->SetBackPopupVisible(false);
}

void BackPopup_Controll::register_type() {
  engine::TypeRegistry::global()
      .add<BackPopup_Controll>("BackPopup_Controll")
      .method("YesBtnFn", &BackPopup_Controll::YesBtnFn)
      .method("NoBtnFn", &BackPopup_Controll::NoBtnFn);
}
