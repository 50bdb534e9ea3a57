/*
 * Runs a round of four stickers, from the shuffled box to the endless road. ResetPage deals the
 * designs and clears m_IsFlag, then StartTask plays the narration and shows the guide. Each
 * accepted drop comes in through OnEvent, which sets that sticker's flag; when no flag is left
 * false, the page stays locked, the road starts to scroll and the popup is scheduled. After that,
 * update moves the strip every frame. m_IsGuideFlag holds back the guide on idle hints until a
 * drop clears it.
 */
#include "games/game_12/game_12_p02.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "game/stage_lists.hpp"
#include "games/game_12/game_12_item.hpp"

namespace {

constexpr int kStickers = 4;
constexpr float kPictureWidth = 3845;  // one background picture of the strip
constexpr float kStripX = -640;
constexpr float kPictureY = 103;
constexpr float kScrollSpeed = 10;  // world units a second

}  // namespace

void vemo_b_kor_game_12_p02::awake() {
  vemo_b_kor_game_page_origin02::awake();
  if (m_EffectClip)
    effectListener_ = m_EffectClip->add_finished_listener([this](engine::anim::ClipPlayer& c) { Clip_Callback(&c); });
  m_IsFlag.assign(kStickers, false);
}

void vemo_b_kor_game_12_p02::on_destroy() {
  vemo_b_kor_game_page_origin02::on_destroy();
  // The listener captures this, so it must not outlive the page; an id of 0 means none was added.
  if (m_EffectClip && effectListener_) m_EffectClip->remove_finished_listener(effectListener_);
}

void vemo_b_kor_game_12_p02::on_enable() {
  m_IsLock = false;
  m_iMaxStage = 10;
  m_iLimitTime = 30;
}

void vemo_b_kor_game_12_p02::OnFirstStart() {
  ResetPage();
  start_routine("FirstTask", FirstTask());
}

engine::Routine vemo_b_kor_game_12_p02::FirstTask() {
  if (audioCon) {
    audioCon->NaSndStop();
    audioCon->FxSndStop();
  }
  // Leaves a frame between silencing the sounds and starting the narration.
  co_await engine::next_frame;
  StartTask();
}

void vemo_b_kor_game_12_p02::StartTask() {
  CallNarration("Nar_01");
  m_IsCheckInteractive = true;
  ShowGuideEffect();
}

void vemo_b_kor_game_12_p02::ResetGame() {
  if (objectManager) objectManager->TouchSndFn(nullptr);
  ResetPage();
  StartTask();
}

void vemo_b_kor_game_12_p02::ResetPage() {
  vemo_b_kor_game_page_origin02::ResetPage();
  if (m_EffectClip) {
    m_EffectClip->go_to_and_stop(0);
    m_EffectClip->object()->set_active(false);
  }
  RandomSort();
  m_iStack = 1;
  m_IsScroll = false;
  if (m_Box) m_Box->set_active(true);
  if (m_BG) m_BG->transform().position = {kStripX, 0, 0};
  if (auto* first = at(m_BGImage, 0)) first->transform().position = {0, kPictureY, 0};
  if (auto* second = at(m_BGImage, 1)) second->transform().position = {kPictureWidth, kPictureY, 0};
  for (const auto& image : m_StickerArray)
    if (image) image->object()->set_active(false);
  m_IsFlag.assign(kStickers, false);
  for (int i = 0; i < kStickers; ++i) {
    auto* sticker = at(m_Items, i);
    if (!sticker) continue;
    // One design number picks from all three lists, so the box picture, shadow and placed picture
    // belong together.
    const int d = at_value(m_OrderStack, i);
    sticker->SetImage(at_value(m_CarSprite, d), at_value(m_CarShadowSprite, d), at_value(m_CarSticker, d));
    // Needs the flags sized already, as this calls back into Wrong, which ignores an index outside
    // m_IsFlag.
    sticker->ReturnOriginPosition();
  }
  HideCompleteParticle();
  m_IsLock = false;
  m_IsGuideFlag = true;
}

// Guides the first sticker not yet placed: with flags true, false, true, false it picks index 1.
// When all are placed it does nothing.
void vemo_b_kor_game_12_p02::ShowGuideEffect() {
  for (int i = 0; i < kStickers; ++i) {
    if (at_value(m_IsFlag, i)) continue;
    auto* sticker = at(m_Items, i);
    if (!sticker) return;
    m_IsGuideFlag = true;
    if (sticker->m_GuideObj) sticker->m_GuideObj->object()->set_active(true);
    sticker->ShowGuide();
    return;
  }
}

void vemo_b_kor_game_12_p02::OnEvent(int pos, float pos_x, float pos_y, float) {
  for (const auto& sticker : m_Items)
    if (sticker) sticker->HideGuide();
  m_fTime = 0;
  m_IsGuideFlag = false;
  CallEffect("Fx_ImageDrop");
  m_IsLock = true;
  if (m_EffectObj) m_EffectObj->set_world_position({pos_x - 1.6495f, pos_y + 1.4355f, 0});
  if (m_EffectClip) {
    m_EffectClip->object()->set_active(true);
    m_EffectClip->go_to_and_play(m_EffectClip->current_sequence_frames().first);
  }
  if (pos >= 0 && pos < static_cast<int>(m_IsFlag.size())) m_IsFlag[static_cast<std::size_t>(pos)] = true;
  // A false flag means stickers remain, so dragging is unlocked again. After the last drop the
  // lock stays on, which keeps the placed stickers still while the car drives.
  if (std::find(m_IsFlag.begin(), m_IsFlag.end(), false) != m_IsFlag.end()) {
    m_IsLock = false;
    return;
  }
  m_IsCheckInteractive = false;
  m_fTime = 0;
  if (m_Box) m_Box->set_active(false);
  CallEffect("Fx_CarEngine");
  m_IsScroll = true;
  // The road scrolls for five seconds before the popup, and goes on behind it because m_IsScroll
  // stays true.
  invoke("ShowEndingPopup", 5.0, [this] { ShowEndingPopup(); });
}

// Called when a sticker returns to its origin. A placed sticker that is refused goes back to its
// spot on the car without this call and keeps its flag.
void vemo_b_kor_game_12_p02::Wrong(int len) {
  if (len >= 0 && len < static_cast<int>(m_IsFlag.size())) m_IsFlag[static_cast<std::size_t>(len)] = false;
}

void vemo_b_kor_game_12_p02::Clip_Callback(engine::anim::ClipPlayer* clip) {
  if (!clip || !m_EffectClip || !clip->is_playing()) return;
  if (vemo_b_kor_game_ObjectManager::GetObjNameFromString(clip->to_string()) != m_EffectClip->name()) return;
  if (clip->current_sequence() == "play_1") clip->object()->set_active(false);
}

void vemo_b_kor_game_12_p02::ShowEndingPopup() {
  for (const auto& sticker : m_Items)
    if (sticker) sticker->HideGuide();
  if (m_EndPopup) {
    m_EndPopup->object()->set_active(true);
    m_EndPopup->set_sequence("play_1", true);
  }
  m_IsCheckInteractive = false;
  m_fTime = 0;
  ShowEndingSound();
  StartScaleObject(m_ResetBtn.get(), true);
}

void vemo_b_kor_game_12_p02::update() {
  // The idle test is skipped while the page is not interactive. The narration repeats at each
  // hint, the guide just when m_IsGuideFlag is clear.
  if (m_IsCheckInteractive && IdleHintDue()) {
    CallNarration("Nar_01");
    if (!m_IsGuideFlag) ShowGuideEffect();
  }
  if (m_IsScroll) Scroll(static_cast<float>(engine::Runtime::current().time().delta));
}

void vemo_b_kor_game_12_p02::Scroll(float dt) {
  if (!m_BG) return;
  engine::Vec3 p = m_BG->world_position();
  p.x -= kScrollSpeed * dt;
  m_BG->set_world_position(p);
  // With m_iStack 1 the limit is -3845 - 640 = -4485, the point where the first picture has moved
  // one full width.
  if (m_BG->transform().position.x > static_cast<float>(m_iStack) * -kPictureWidth + kStripX) return;
  // The two pictures leapfrog: at stack 1 picture 0 moves to 2 * 3845 = 7690, right behind picture
  // 1 at 3845; at stack 2 picture 1 moves to 11535.
  if (auto* passed = at(m_BGImage, m_iStack % 2 == 1 ? 0 : 1))
    passed->transform().position = {static_cast<float>(m_iStack + 1) * kPictureWidth, kPictureY, 0};
  ++m_iStack;
}
