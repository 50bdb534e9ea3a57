/*
 * Drives one virus spot through its cycle: Show starts the wobble and opens the tap area, OnEvent
 * reacts to a tap, and Death scrubs the virus away and tidies up a second later. The spot reads no
 * input itself: the page calls OnEvent, and the spot calls back to put away the other brushes,
 * play the sound and release the guide. Movements start from home positions taken in awake, so
 * awake has to run before the rest.
 */
#include "games/game_03/game_03_enemy.hpp"

#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/tween.hpp"
#include "game/object_manager.hpp"
#include "game/stage_lists.hpp"
#include "games/game_03/game_03_p02.hpp"

namespace tw = engine::tween;

namespace {

void show(engine::anim::ClipPlayer* clip, bool on) {
  if (clip) clip->object()->set_active(on);
}

void play_from_start(engine::anim::ClipPlayer* clip) {
  if (!clip) return;
  clip->object()->set_active(true);
  clip->go_to_and_play(0);
}

}  // namespace

void vemo_b_kor_game_03_enemy::awake() {
  const std::string& name = object()->name();
  // The number after the underscore, less one, is the spot's index: Spot_4 becomes 3.
  const auto cut = name.find('_');
  m_EnemyIndex = vemo_b_kor_game_ObjectManager::IntParseFast(cut == std::string::npos ? "" : name.substr(cut + 1)) - 1;
  for (int i = 0; i < 2; ++i)
    if (auto* brush = at(m_Brush, i)) m_OriginBrushPos[static_cast<std::size_t>(i)] = brush->world_position();
  if (m_Parent) m_VirusOriginPos = m_Parent->world_position();
  char line[96];
  std::snprintf(line, sizeof line, "1111 : (%.2f, %.2f, %.2f)", static_cast<double>(m_OriginBrushPos[0].x),
                static_cast<double>(m_OriginBrushPos[0].y), static_cast<double>(m_OriginBrushPos[0].z));
  engine::log::info(line);
  // Two spots wobble towards positive x, the others towards negative x: from a home x of 1.0 to
  // 1.2 or to 0.8.
  const float c = (name == "Spot_4" || name == "Spot_7") ? 0.2f : -0.2f;
  m_VirusPos = m_VirusOriginPos + engine::Vec3{c, 0, 0};
  m_BrushPos[0] = m_OriginBrushPos[0] + engine::Vec3{-0.2f, 0, 0};
  m_BrushPos[1] = m_OriginBrushPos[1] + engine::Vec3{0, 0.2f, 0};
  m_IsBlink = true;
  m_Scale = {1.1f, 1.1f, 1.1f};
}

engine::anim::ClipPlayer* vemo_b_kor_game_03_enemy::ShownClip() const {
  if (m_IsTop) return m_TopClip.get();
  return at(m_Clips, m_iIndex);
}

void vemo_b_kor_game_03_enemy::Show() {
  auto& rnd = engine::Random::global();
  // The brush is drawn now but used only in Death, where the index also picks from the two entries
  // of m_BrushPos, so it has to be 0 or 1.
  m_iBrushIndex = rnd.range(0, 2);
  m_IsShow = true;
  VirusAction();
  if (!m_IsTop) m_iIndex = rnd.range(0, 2);
  play_from_start(ShownClip());
  OnceActive();
}

void vemo_b_kor_game_03_enemy::BrushesHome() {
  for (int i = 0; i < 2; ++i)
    if (auto* brush = at(m_Brush, i)) brush->set_world_position(m_OriginBrushPos[static_cast<std::size_t>(i)]);
}

void vemo_b_kor_game_03_enemy::VirusAction() {
  BrushesHome();
  if (!m_Parent) return;
  // Position and scale go home first, or a virus stopped in mid-wobble would swing from the wrong
  // place.
  m_Parent->set_world_position(m_VirusOriginPos);
  m_Parent->transform().scale = {1, 1, 1};
  tw::move(m_Parent.get(), m_VirusPos, 0.3f).set_loop_ping_pong(0);
  tw::scale(m_Parent.get(), m_Scale, 0.3f).set_loop_ping_pong(0);
}

void vemo_b_kor_game_03_enemy::ShowGuide() {
  if (!m_IsShow) {
    engine::log::info("why !!!");
    return;
  }
  if (m_InteractiveGuide) m_InteractiveGuide->set_active(true);
  if (m_Blink) {
    m_Blink->object()->set_active(true);
    engine::Ref<engine::render::SpriteRenderer> ring = m_Blink;
    tw::value(m_Blink->object(), 1.0f, 0.0f, 0.5f, [ring](float v) {
      if (ring) ring->color = {1, 1, 1, v};
    }).set_ease(tw::Ease::linear).set_loop_ping_pong(0);
  }
  m_IsGuide = true;
}

void vemo_b_kor_game_03_enemy::HideGuide() {
  m_IsBlink = false;
  m_IsGuide = false;
  if (m_Blink) {
    // The blink has to end before the ring is made opaque, or it would keep writing its own alpha.
    tw::cancel(m_Blink->object());
    engine::Ref<engine::render::SpriteRenderer> ring = m_Blink;
    tw::value(m_Blink->object(), 1.0f, 1.0f, 0.1f, [ring](float v) {
      if (ring) ring->color = {1, 1, 1, v};
    }).set_ease(tw::Ease::linear);
    m_Blink->color = {1, 1, 1, 1};
    m_Blink->object()->set_active(false);
  }
  if (m_InteractiveGuide) m_InteractiveGuide->set_active(false);
}

void vemo_b_kor_game_03_enemy::OnEvent() {
  if (m_IsGuide) {
    // Releasing the page's flag lets its AppearVirus, which TouchVirus calls after this, hand the
    // guide to another spot.
    if (master) master->m_IsGuide = false;
    m_IsGuide = false;
    HideGuide();
  }
  play_from_start(m_StarClip.get());
  if (m_Parent) {
    tw::cancel(m_Parent.get());
    m_Parent->transform().scale = {1, 1, 1};
  }
  OnceUnactive();
  start_routine("Death", Death());
  // From here the page counts the spot as free and may show it again before Death has finished.
  m_IsShow = false;
}

engine::Routine vemo_b_kor_game_03_enemy::Death() {
  engine::anim::ClipPlayer* shown = ShownClip();
  if (m_Parent) tw::cancel(m_Parent.get());
  // The page passes this on to its spots; the one with this index skips itself, so only its own
  // brush is left to scrub.
  if (master) master->HideBrush(m_EnemyIndex);
  if (m_Parent) {
    m_Parent->set_world_position(m_VirusOriginPos);
    m_Parent->transform().scale = {1, 1, 1};
  }
  show(shown, false);
  if (master) master->PlayEffect("Fx_Brush");
  if (auto* brush = at(m_Brush, m_iBrushIndex)) {
    brush->set_active(true);
    engine::Ref<engine::Object> scrubbing(brush);
    tw::move(brush, m_BrushPos[static_cast<std::size_t>(m_iBrushIndex)], 0.1f).set_loop_ping_pong(6).on_complete([scrubbing] {
      if (scrubbing) scrubbing->set_active(false);
    });
  }
  play_from_start(m_DeathClip.get());
  co_await engine::seconds(1.0);
  for (auto* clip : {m_StarClip.get(), m_DeathClip.get()}) {
    if (!clip) continue;
    clip->go_to_and_stop(0);
    clip->object()->set_active(false);
  }
  // A spot shown again meanwhile keeps its tap area.
  if (!m_IsShow) OnceUnactive();
}

void vemo_b_kor_game_03_enemy::HideBrush(int spot) {
  if (spot == m_EnemyIndex) return;
  // Tweens are cancelled before the brushes go home, as a running one would move them away again.
  for (const auto& brush : m_Brush)
    if (brush) tw::cancel(brush.get());
  BrushesHome();
  for (const auto& brush : m_Brush)
    if (brush) brush->set_active(false);
}

void vemo_b_kor_game_03_enemy::Reset() {
  for (const auto& brush : m_Brush)
    if (brush) tw::cancel(brush.get());
  BrushesHome();
  for (const auto& brush : m_Brush)
    if (brush) brush->set_active(false);
  if (m_Parent) {
    tw::cancel(m_Parent.get());
    m_Parent->set_world_position(m_VirusOriginPos);
    m_Parent->transform().scale = {1, 1, 1};
  }
  OnceUnactive();
  m_IsGuide = false;
  m_IsShow = false;
  show(m_TopClip.get(), false);
  for (const auto& clip : m_Clips) show(clip.get(), false);
  show(m_DeathClip.get(), false);
  HideGuide();
}

void vemo_b_kor_game_03_enemy::OnceActive() {
  if (coliider2D) coliider2D->set_enabled(true);
}

// Only the collider is switched: the page's raycast no longer finds the spot, so a dying virus
// cannot be tapped twice.
void vemo_b_kor_game_03_enemy::OnceUnactive() {
  if (coliider2D) coliider2D->set_enabled(false);
}
