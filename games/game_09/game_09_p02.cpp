/*
 * Plays a chain of character clips for each touched card and counts the cards up to the end of the
 * game. OnEvent raises m_iStage and starts a lead-in; Clip_Callback hears that clip finish and
 * starts the matching greeting. When the greeting ends, the character returns to its default clip,
 * the word is hidden and the idle reminder is armed again, or the end popup opens once all stages
 * are counted. ResetPage clears the count and brings the cards back for a new round.
 */
#include "games/game_09/game_09_p02.hpp"
#include "game/answers.hpp"

#include <map>

#include "games/game_09/game_09_item.hpp"

namespace {

// The lead-in of each card and the greeting that follows each lead-in.
const char* lead_in(int card) {
  switch (card) {
    case 0: return "idle_5";
    case 1: return "idle_7";
    case 2: return "idle_3";
    case 3: return "idle_9";
    default: return nullptr;
  }
}

const std::map<std::string, std::string>& greeting_after() {
  static const std::map<std::string, std::string> next{
      {"idle_3", "sorry"}, {"idle_5", "hi"}, {"idle_7", "thanku"}, {"idle_9", "love"}};
  return next;
}

bool is_greeting(const std::string& sequence) {
  return sequence == "sorry" || sequence == "hi" || sequence == "thanku" || sequence == "love";
}

}  // namespace

void vemo_b_kor_game_09_p02::awake() {
  vemo_b_kor_game_page_origin02::awake();
  if (!m_CharacterClip) return;
  m_CharacterClip->object()->set_active(true);
  characterListener_ = m_CharacterClip->add_finished_listener([this](engine::anim::ClipPlayer& c) { Clip_Callback(&c); });
}

void vemo_b_kor_game_09_p02::on_destroy() {
  vemo_b_kor_game_page_origin02::on_destroy();
  // A listener id of 0 means that awake registered nothing.
  if (m_CharacterClip && characterListener_) m_CharacterClip->remove_finished_listener(characterListener_);
}

void vemo_b_kor_game_09_p02::on_enable() {
  m_iStage = 0;
  m_iMaxStage = 4;
  m_iLimitTime = 30;
}

void vemo_b_kor_game_09_p02::OnFirstStart() {
  ResetPage();
  TaskNarration();
}

void vemo_b_kor_game_09_p02::TaskNarration() {
  CallNarration("Nar_01");
}

void vemo_b_kor_game_09_p02::PlayCharacter(const std::string& sequence, bool autoplay) {
  if (!m_CharacterClip) return;
  m_CharacterClip->set_sequence(sequence, autoplay);
  m_CharacterClip->go_to_and_play(m_CharacterClip->current_sequence_frames().first);
}

void vemo_b_kor_game_09_p02::ResetPage() {
  vemo_b_kor_game_page_origin02::ResetPage();
  m_iStage = 0;
  PlayCharacter("default", true);
  // Activation comes first: a card's on_enable switches on the highlight object that EffectReset
  // restarts in the second loop.
  for (const auto& item : m_Items)
    if (item) item->object()->set_active(true);
  for (const auto& item : m_Items)
    if (item) item->EffectReset();
  HideCompleteParticle();
  m_IsCheckInteractive = true;
}

void vemo_b_kor_game_09_p02::OnEvent(int i) {
  ++m_iStage;
  m_fTime = 0;
  KeepAsEffect(RightAnswer(objectManager.get()));
  if (m_WordImage) {
    if (i >= 0 && i < static_cast<int>(m_WordSprites.size())) m_WordImage->set_sprite(m_WordSprites[static_cast<std::size_t>(i)]);
    m_WordImage->object()->set_active(true);
  }
  if (const char* sequence = lead_in(i)) PlayCharacter(sequence, false);
  // "Nar_01" is the task narration, so the cards start at 2: card 0 says "Nar_02" and card 3 says
  // "Nar_05".
  CallNarration("Nar_0" + std::to_string(i + 2));
}

void vemo_b_kor_game_09_p02::Clip_Callback(engine::anim::ClipPlayer* clip) {
  if (!clip || !m_CharacterClip || !clip->is_playing()) return;
  if (vemo_b_kor_game_ObjectManager::GetObjNameFromString(clip->to_string()) != m_CharacterClip->name()) return;
  const std::string sequence = clip->current_sequence();
  const auto next = greeting_after().find(sequence);
  // Card 1 plays "idle_7"; its end finds "thanku" here, and the end of "thanku" finds nothing and
  // goes on to the greeting branch below. The end of "default" matches neither and is dropped.
  if (next != greeting_after().end()) {
    PlayCharacter(next->second, false);
    return;
  }
  if (!is_greeting(sequence)) return;
  PlayCharacter("default", true);
  if (m_WordImage) m_WordImage->object()->set_active(false);
  m_IsCheckInteractive = true;
  m_fTime = 0;
  // The count was raised at the touch, so it is already 4 when the fourth card's greeting ends.
  if (m_iStage >= m_iMaxStage) {
    m_IsCheckInteractive = false;
    ShowEndingPopup();
  }
}

void vemo_b_kor_game_09_p02::ShowEndingPopup() {
  PlayEndPopup(m_ResetBtn.get());
}

void vemo_b_kor_game_09_p02::update() {
  if (!m_IsCheckInteractive || !IdleHintDue()) return;
  // One reminder; the next greeting's end arms it again.
  m_IsCheckInteractive = false;
  TaskNarration();
}

void vemo_b_kor_game_09_p02::ResetGame() {
  if (objectManager) objectManager->TouchSndFn(nullptr);
  ResetPage();
  TaskNarration();
}
