/*
 * Takes a card's number from its object name and passes it to the page when the card is touched.
 * OnEvent then deactivates the card's object, so the card stays out of play until the page's reset
 * activates it again, which also turns its highlight object back on. EffectReset then restarts the
 * blinking.
 */
#include "games/game_09/game_09_item.hpp"
#include "game/answers.hpp"

#include "engine/ui/rect_layout.hpp"
#include "games/game_09/game_09_p02.hpp"

namespace {

// The second piece of the name split at "_": "Card_2" -> "2".
std::string index_part(const std::string& name) {
  // A name without "_" gives an empty string, and a further "_" ends the piece: "Card_2_b" gives
  // "2".
  const auto first = name.find('_');
  if (first == std::string::npos) return {};
  const auto second = name.find('_', first + 1);
  return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

void vemo_b_kor_game_09_item::awake() {
  m_iIndex = vemo_b_kor_game_ObjectManager::IntParseFast(index_part(object()->name()));
}

void vemo_b_kor_game_09_item::on_enable() {
  if (m_yoyo) m_yoyo->object()->set_active(true);
}

void vemo_b_kor_game_09_item::start() {
  m_OriginPos = object()->world_position();
  m_Name = object()->name();
  if (boxCollider2D) boxCollider2D->size = engine::ui::rect_size(*object());
}

void vemo_b_kor_game_09_item::OnEvent() {
  if (master && master->objectManager) master->objectManager->PlaySnd("Fx_Pop");
  if (master) master->OnEvent(m_iIndex);
  if (m_yoyo) m_yoyo->CancleTween(false);
  object()->set_active(false);
}

void vemo_b_kor_game_09_item::ReturnOriginPosition() {
  object()->set_world_position(m_OriginPos);
  if (!master) return;
  engine::Ref<vemo_b_kor_game_09_p02> page = master;
  engine::Ref<engine::Object> piece(object());
  // The page is tested again when the delay is over.
  invoke("fail", master->ReturnSndTime("Fx_Pop"), [page, piece] {
    if (page) WrongAnswer(page->objectManager.get(), piece.get());
  });
}

void vemo_b_kor_game_09_item::EffectReset() {
  if (m_yoyo) m_yoyo->ResetEffect(true);
}
