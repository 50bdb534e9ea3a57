#pragma once
#include "engine/core/component.hpp"

// The two buttons of the app-wide quit popup.
class BackPopup_Controll : public engine::Component {
 public:
  void YesBtnFn();
  void NoBtnFn();
};
