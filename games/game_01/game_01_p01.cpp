/*
 * Runs the title in steps chained by callbacks and timers. Initialize hides the title parts and
 * starts the first narration; its callback, AfterTitle, starts the character's play sequence, the
 * second narration and the timed reveal. The finished listener then moves the character on to its
 * second idle sequence.
 */
#include "games/game_01/game_01_p01.hpp"

#include "engine/tween/tween.hpp"

void vemo_b_kor_game_01_p01::awake() {
  vemo_b_kor_game_page_origin01::awake();
  if (m_Character)
    characterListener_ = m_Character->add_finished_listener([this](engine::anim::ClipPlayer& c) { OnCharacterFinished(c); });
  if (m_TwinkleText)
    engine::tween::scale(m_TwinkleText.get(), {1.1f, 1.1f, 1.1f}, 0.5f)
        .set_loop_ping_pong(0)
        .set_ease(engine::tween::Ease::linear);
  if (m_Character) m_Character->set_sequence("idle_1", true);
}

void vemo_b_kor_game_01_p01::on_destroy() {
  if (m_Character && characterListener_) m_Character->remove_finished_listener(characterListener_);
}

void vemo_b_kor_game_01_p01::Initialize() {
  for (const auto& part : m_TitleObjs)
    if (part) part->set_active(false);
  CallNarration("Nar_Title_01", [this] { AfterTitle(); });
}

void vemo_b_kor_game_01_p01::AfterTitle() {
  if (m_Character) m_Character->set_sequence("play_1", true);
  DelayShowTitleObj();
  CallNarration("Nar_Title_02");
  // Together with the direct call above, parts are revealed at 0, 0.5 and 1.0 s, and the next
  // button follows at 1.7 s.
  invoke("DelayShowTitleObj", 0.5, [this] { DelayShowTitleObj(); });
  invoke("DelayShowTitleObj", 1.0, [this] { DelayShowTitleObj(); });
  invoke("TwinkleNextButton", 1.7, [this] { TwinkleNextButton(); });
}

void vemo_b_kor_game_01_p01::DelayShowTitleObj() {
  if (m_iIndex >= 0 && m_iIndex < static_cast<int>(m_TitleObjs.size())) {
    if (const auto& part = m_TitleObjs[static_cast<std::size_t>(m_iIndex)]) part->set_active(true);
  }
  // The index advances even past an empty slot, so a missing part does not hold up the ones after
  // it.
  ++m_iIndex;
}

void vemo_b_kor_game_01_p01::OnCharacterFinished(engine::anim::ClipPlayer& clip) {
  if (!clip.is_playing()) return;
  if (vemo_b_kor_game_ObjectManager::GetObjNameFromString(clip.to_string()) != m_Character->name()) return;
  // Only the end of "play_1" changes the sequence; the idle sequences are left as they are.
  if (clip.current_sequence() == "play_1") clip.set_sequence("idle_2", true);
}
