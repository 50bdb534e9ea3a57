/*
 * Carries one sticker through its drag and tells the page, through master, how each drop ended. An
 * accepted drop calls the page's OnEvent, swaps in the placed picture and stores the spot in
 * m_ChangePos. A refused drop goes back to that spot once m_IsFinish is set, otherwise to the
 * origin, which also clears the page's flag through Wrong. SetImage must run before a round, since
 * it clears m_IsFinish and supplies both pictures. The guide hand's move and fade are tied
 * together by m_iID and m_IsGuideShow.
 */
#include "games/game_12/game_12_item.hpp"
#include "game/answers.hpp"

#include "engine/tween/tween.hpp"
#include "engine/ui/rect_layout.hpp"
#include "game/stage_lists.hpp"
#include "games/game_12/game_12_p02.hpp"

namespace tw = engine::tween;

vemo_b_kor_game_12_item::vemo_b_kor_game_12_item() {
  dropTarget = {.name = "Answer", .nameContains = false, .rightOnly = false, .onPicture = true};
}

void vemo_b_kor_game_12_item::awake() {
  // Taken before the first start: the page may show the guide in the frame the sticker first
  // shows.
  if (m_GuideObj) m_GuideOriginPos = m_GuideObj->object()->transform().position;
}

// No master counts as locked; on_drag_started and on_taken use master without a test.
bool vemo_b_kor_game_12_item::locked() const { return !master || master->m_IsLock; }

const engine::render::Camera* vemo_b_kor_game_12_item::drop_camera() const {
  return master ? master->m_UICamera.get() : nullptr;
}

void vemo_b_kor_game_12_item::on_drag_started() {
  if (Audio_Controller* table = master->SoundTable()) table->NaSndStop();
  object()->set_as_last_sibling();
}

DropLanding vemo_b_kor_game_12_item::on_taken(engine::Object&) {
  const engine::Vec3 at = object()->world_position();
  master->OnEvent(m_Index, at.x, at.y, at.z);
  ShowPicture(m_StickerSprite);
  // A local position, unlike m_OriginPos, which is restored as a world position.
  m_ChangePos = object()->transform().position;
  m_IsFinish = true;
  return DropLanding::Stay;
}

DropLanding vemo_b_kor_game_12_item::on_refused(engine::Object*) {
  WrongAnswer(master ? master->objectManager.get() : nullptr, object());
  if (m_IsFinish)
    object()->transform().position = m_ChangePos;
  else
    ReturnOriginPosition();
  return DropLanding::Stay;
}

void vemo_b_kor_game_12_item::ReturnOriginPosition() {
  if (m_OriginPos == engine::Vec3{}) return;  // not started yet
  object()->set_world_position(m_OriginPos);
  if (master) master->Wrong(m_Index);
}

void vemo_b_kor_game_12_item::SetImage(SpriteRef obj, SpriteRef Shadow, SpriteRef sticker) {
  m_IsFinish = false;
  m_iID = -1;
  if (m_EmptySticker) {
    m_EmptySticker->object()->set_active(false);
    show_sprite(m_EmptySticker.get(), Shadow);
  }
  // Kept aside until on_taken shows it; the box picture is shown first.
  m_StickerSprite = std::move(sticker);
  ShowPicture(obj);
  object()->set_active(true);
}

void vemo_b_kor_game_12_item::ShowPicture(const SpriteRef& picture) {
  show_sprite(m_Image.get(), picture);
  if (boxCollider2D) boxCollider2D->size = engine::ui::rect_size(*object());
}

void vemo_b_kor_game_12_item::ShowGuide() {
  if (!m_GuideObj) return;
  engine::Object* hand = m_GuideObj->object();
  hand->transform().position = m_GuideOriginPos;
  hand->set_active(true);
  if (m_GuideGoalPos) m_iID = tw::move_local(hand, m_GuideGoalPos->transform().position, 1.5f).set_loop_count(0).id();
  m_IsGuideShow = true;
  // Ends a fade left from an earlier call, so two loops do not drive the same alpha.
  stop_routine("GuideFade");
  start_routine("GuideFade", GuideFade());
}

// Each pass waits 0.3 s and fades for 1.2 s, which fills the 1.5 s pause and matches the hand's
// 1.5 s move. The tween callback tests hand again because the image may be gone by then.
engine::Routine vemo_b_kor_game_12_item::GuideFade() {
  engine::Ref<engine::ui::Image> hand(m_GuideObj.get());
  if (hand) hand->set_alpha(1);
  while (m_IsGuideShow && hand) {
    tw::value(hand->object(), 1.0f, 0.0f, 1.2f, [hand](float v) {
      if (hand) hand->set_alpha(v);
    }).set_delay(0.3f);
    co_await engine::seconds(1.5);
  }
}

void vemo_b_kor_game_12_item::HideGuide() {
  m_IsGuideShow = false;
  if (m_iID > 0) tw::cancel(m_iID);
  if (!m_GuideObj) return;
  m_GuideObj->object()->set_active(false);
  m_GuideObj->object()->transform().position = m_GuideOriginPos;
}
