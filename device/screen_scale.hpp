#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

// Shrinks the parent (a whole scene root) on screens longer than 16:9.
class CenterPosition_Scale : public engine::Component {
 public:
  engine::Ref<engine::Object> objScaleUp;
  engine::Ref<engine::Object> objSceneParent;
  std::string screenOrientation;

  bool IsIPhoneX() const;
  float DeviceScreenAspect() const;
  bool IsPotilate() const;
  float TargetAspect() const { return 0.5625f; }
  float CaclScaleRatio() const;

 protected:
  void awake() override;
  void start() override;
  void update() override;
};

// The same for the permission popup, for screens more than twice as long as high.
class PermissionScale : public engine::Component {
 public:
  engine::Ref<engine::Object> objSceneParent;
  std::string screenOrientation;

  bool IsIPhoneX() const;
  float DeviceScreenAspect() const;
  bool IsPotilate() const;
  float TargetAspect() const { return 1.7777778f; }
  float CaclScaleRatio() const;

 protected:
  void start() override;
  void update() override;
};
