/*
 * Declares the connector component; its press and release handlers each start a routine, and the
 * routines share the open line through a member.
 */
#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/input/collider2d.hpp"
#include "engine/render/line_renderer.hpp"

// Draws a connector line by dragging from this object's collider to another collider.
class DragGameObject : public engine::Component, public engine::input::ColliderPointerHandler {
 public:
  // When false, a press makes no line.
  bool isDrag = true;
  engine::Ref<engine::Object> finalmask;
  // Holds only the line still being drawn; a connected one stays in the scene without it.
  engine::Ref<engine::render::LineRenderer> line;
  engine::Vec3 mousePos;
  engine::Vec3 startPos;
  // Set only when a line reaches another object, so it keeps the last connection's end until the
  // next.
  engine::Vec3 endPos;

  static int IntParseFast(const std::string& text);

  void on_mouse_down() override;
  void on_mouse_up() override;

 private:
  engine::Routine follow_pointer();
  engine::Routine release();
  void make_line();
};
