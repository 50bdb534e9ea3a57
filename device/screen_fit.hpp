#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/event_system.hpp"

enum class AnchorDirection { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// Pins the object to the middle of one screen edge, at the end of its first frame.
class LetterBoxAnchor : public engine::Component {
 public:
  AnchorDirection _Direction = AnchorDirection::Top;
  void Attach();

 protected:
  void start() override;

 private:
  engine::Routine AttachAtEndOfFrame();
};

// Makes its UI rectangle cover the camera view.
class AutoScaleRect : public engine::Component {
 public:
  engine::Ref<engine::render::Camera> targetCamera;
  void UpdateScale();

 protected:
  void start() override { UpdateScale(); }
};

// Letterbox or pillarbox a camera to a fixed aspect. A window that changes its size (the
// desktop) is fitted again. Fitted already when enabled, so the first frame drawn has the bars.
class CameraControllAspect : public engine::Component {
 public:
  engine::Ref<engine::render::Camera> camera;
  float widthAspect = 16;
  float heightAspect = 9;

 protected:
  void on_enable() override { Apply(); }
  void start() override;
  void late_update() override;

 private:
  void Apply();
  int fittedW_ = 0, fittedH_ = 0;
};

// Sets the UI drag threshold from a length in centimetres.
class ScrollDPI_Patch : public engine::Component {
 public:
  static constexpr float inchToCm = 2.54f;
  engine::Ref<engine::ui::EventSystem> eventSystem;
  float dragThresholdCM = 0.5f;
  void SetDragThreshold();

 protected:
  void awake() override { SetDragThreshold(); }
};

// A scroll content that takes its height (or width) from its first active child, each frame.
class ScrollContentsHeight_Controll : public engine::Component {
 public:
  engine::Ref<engine::Object> rt;

 protected:
  void awake() override { rt = object()->ref(); }
  void late_update() override;
};

class ScrollContentsWidth_Controll : public engine::Component {
 public:
  engine::Ref<engine::Object> rt;

 protected:
  void awake() override { rt = object()->ref(); }
  void late_update() override;
};
