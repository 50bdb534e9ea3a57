#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

// A scroll content that takes its height from its first active child, each frame.
class ScrollContentsHeight_Controll : public engine::Component {
 public:
  engine::Ref<engine::Object> rt;

 protected:
  void awake() override { rt = object()->ref(); }
  void late_update() override;
};
