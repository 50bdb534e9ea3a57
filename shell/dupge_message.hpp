#pragma once
#include "engine/core/component.hpp"

// Tap handler of the shelf's download cover: asks the child to wait while a download runs.
class DupgeMessage : public engine::Component {
 public:
  engine::Ref<engine::Object> download_dupge;
  void DupgeMsg();
};
