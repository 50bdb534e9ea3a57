/*
 * Fills the row, skipping whichever target is unset; a null icon is assigned as it is.
 */
#include "device/permission_item.hpp"

void PermissionItem::Setting(std::shared_ptr<engine::render::Sprite> icon, const std::string& text) {
  if (m_IconImage) m_IconImage->sprite = std::move(icon);
  if (m_Content) m_Content->text = text;
}
