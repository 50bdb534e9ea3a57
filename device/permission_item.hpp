#pragma once
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

// One explanation row of the permission popup: an icon and a text.
class PermissionItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> m_IconImage;
  engine::Ref<engine::ui::Text> m_Content;

  void Setting(std::shared_ptr<engine::render::Sprite> icon, const std::string& text);
};
