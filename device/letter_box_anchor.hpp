#pragma once
#include "engine/core/component.hpp"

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
