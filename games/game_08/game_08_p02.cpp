/*
 * Runs a stage of three positions, each showing one family member, until all three have been
 * touched. SetStage deals the members out and ShowGuide points at one position; OnEvent answers a
 * touch, locks the buttons and starts the clips. From there the clip listeners carry the flow: the
 * end of the celebration clip either unlocks the untouched positions or schedules DelayEnding,
 * which starts the next stage or the end popup. m_iIndex maps position to member, and m_IsCorrect
 * records the touched positions.
 */
#include "games/game_08/game_08_p02.hpp"

#include <algorithm>
#include <string>

#include "engine/core/random.hpp"
#include "game/stage_lists.hpp"

namespace {

using engine::anim::ClipPlayer;

// "Nar_0" + (member + 2): the name narration of a family member.
std::string name_key(int member) { return "Nar_0" + std::to_string(member + 2); }

bool named_in(const vemo_b_kor_game_08_p02::Clips& clips, const std::string& name) {
  return std::any_of(clips.begin(), clips.end(), [&](const auto& c) { return c && c->name() == name; });
}

void show_clip(ClipPlayer* clip, const char* sequence) {
  if (!clip) return;
  clip->object()->set_active(true);
  clip->set_sequence(sequence, true);
}

void hide_all(const vemo_b_kor_game_08_p02::Clips& clips) {
  for (const auto& c : clips)
    if (c) c->object()->set_active(false);
}

}  // namespace

void vemo_b_kor_game_08_p02::awake() {
  StageGamePage::awake();
  m_iIndex = {};
  m_List.clear();
  m_IsCorrect = {};
  for (ClipPlayer* clip : WatchedClips())
    listeners_.emplace_back(clip, clip->add_finished_listener([this](ClipPlayer& c) { Clip_Callback(&c); }));
}

// The listeners capture this page, so they are removed here, by the ids that awake stored, before
// the page goes away.
void vemo_b_kor_game_08_p02::on_destroy() {
  StageGamePage::on_destroy();
  for (auto& [clip, id] : listeners_) clip->remove_finished_listener(id);
  listeners_.clear();
}

std::vector<ClipPlayer*> vemo_b_kor_game_08_p02::WatchedClips() const {
  std::vector<ClipPlayer*> out;
  for (const Clips* list : {&m_QuizTypeClip1, &m_QuizTypeClip2, &m_QuizTypeClip3, &m_FamilyCorrectClip, &m_HandClip,
                            &m_StarClipList})
    for (const auto& c : *list)
      if (c) out.push_back(c.get());
  return out;
}

void vemo_b_kor_game_08_p02::on_enable() {
  StageGamePage::on_enable();
  m_IsLock = false;
  for (int p = 0; p < 3; ++p) hide_all(PositionClips(p));
  hide_all(m_FamilyCorrectClip);
  hide_all(m_StarClipList);
  for (const auto& hand : m_HandClip)
    if (hand) hand->object()->set_active(true);
}

const vemo_b_kor_game_08_p02::Clips& vemo_b_kor_game_08_p02::PositionClips(int position) const {
  if (position == 1) return m_QuizTypeClip2;
  if (position == 2) return m_QuizTypeClip3;
  return m_QuizTypeClip1;
}

const std::array<int, 3>& vemo_b_kor_game_08_p02::QuizType(int kind) const {
  if (kind == 1) return m_QuizType2;
  if (kind == 2) return m_QuizType3;
  return m_QuizType1;
}

void vemo_b_kor_game_08_p02::SetStage() {
  m_IsCorrect = {};
  hide_all(m_FamilyCorrectClip);
  for (const auto& hand : m_HandClip) show_clip(hand.get(), "idle_1");
  for (int p = 0; p < 3; ++p) hide_all(PositionClips(p));

  // iRan first holds the quiz kind of this stage and is then reused as the draw index below.
  // m_List is a copy, so erasing from it leaves the quiz set whole for later rounds.
  iRan = at_value(m_OrderStack, m_iStage);
  m_List.assign(QuizType(iRan).begin(), QuizType(iRan).end());
  auto& rnd = engine::Random::global();
  for (int i = 0; i < 3 && !m_List.empty(); ++i) {
    // Members are drawn without repeats: from {3, 2, 0} a first draw of index 1 puts member 2 at
    // position 0 and leaves {3, 0} for the other two.
    iRan = rnd.range(0, static_cast<int>(m_List.size()));
    const int v = m_List[static_cast<std::size_t>(iRan)];
    // The clip is looked up by member within the position's own list, while the face badge goes by
    // position and only its sprite by member.
    show_clip(at(PositionClips(i), v), "idle_1");
    show_sprite(at(m_FamilyFace, i), at_value(m_FamilyFaceSprite, v));
    m_iIndex[static_cast<std::size_t>(i)] = v;
    m_List.erase(m_List.begin() + iRan);
  }

  SetButtons(true);
  for (const auto& bubble : m_Bubble)
    if (bubble) bubble->set_active(false);

  CallNarration("Nar_01");
  // The idle count runs from the question of each stage.
  m_fTime = 0;
  m_IsCheckInteractive = true;
  ShowGuide();
}

void vemo_b_kor_game_08_p02::ShowGuide() {
  iIndexList.clear();
  for (int p = 0; p < 3; ++p)
    if (!m_IsCorrect[static_cast<std::size_t>(p)]) iIndexList.push_back(p);
  if (iIndexList.empty()) return;
  iRan = engine::Random::global().range(0, static_cast<int>(iIndexList.size()));
  // With only position 0 touched the list is {1, 2}, and a draw of 1 gives position 2. The choice
  // is kept for HideGuide.
  m_iGuideIndex = iIndexList[static_cast<std::size_t>(iRan)];
  if (auto* hand = at(m_GuideHand, m_iGuideIndex)) hand->set_active(true);
  if (auto* effect = at(m_GuideEffect, m_iGuideIndex)) effect->ResetEffect(true);
}

void vemo_b_kor_game_08_p02::HideGuide() {
  if (auto* hand = at(m_GuideHand, m_iGuideIndex)) hand->set_active(false);
  if (auto* effect = at(m_GuideEffect, m_iGuideIndex)) effect->CancleTween(false);
}

void vemo_b_kor_game_08_p02::SetButtons(bool touchable) {
  for (const auto& button : m_Btns)
    if (button) button->interactable = touchable;
}

void vemo_b_kor_game_08_p02::OnEvent(int i) {
  if (i < 0 || i > 2) return;
  m_fTime = 0;
  HideGuide();

  Audio_Controller* table = SoundTable();
  if (table) {
    table->FxSndStop();
    table->NaSndStop();
  }
  CallEffect("collect");

  _Index = i;
  // Set before the celebration clip starts, as Clip_Callback counts these flags when that clip
  // ends.
  m_IsCorrect[static_cast<std::size_t>(i)] = true;
  const int member = m_iIndex[static_cast<std::size_t>(i)];
  CallNarration(name_key(member));

  show_clip(at(m_FamilyCorrectClip, i), "play_1");
  if (auto* bubble = at(m_Bubble, i)) bubble->set_active(true);
  if (ClipPlayer* star = at(m_StarClipList, i)) {
    star->object()->set_active(true);
    star->set_sequence("play_1", false);
    star->go_to_and_play(star->current_sequence_frames().first);
  }

  ClipPlayer* body = at(PositionClips(i), member);
  // Positions 1 and 2 also move a hand, clips 0 and 1 of m_HandClip; position 0 has none.
  switch (i) {
    case 0:
      show_clip(body, "play_1");
      invoke("HideEffect1", delayTime, [this] { HideEffect1(); });
      break;
    case 1:
      show_clip(at(m_HandClip, 0), "play_1");
      show_clip(body, "play_1");
      invoke("HideEffect2", delayTime, [this] { HideEffect2(); });
      break;
    default:
      show_clip(body, "play_1");
      show_clip(at(m_HandClip, 1), "play_1");
      invoke("HideEffect3", delayTime, [this] { HideEffect3(); });
      break;
  }

  show_sprite(at(m_FamilyFace, i), at_value(m_FamilyFaceOffSprite, member));
  SetButtons(false);
}

void vemo_b_kor_game_08_p02::HideStar(int position) {
  if (ClipPlayer* star = at(m_StarClipList, position)) star->object()->set_active(false);
}

// Sorts the ended clip by object name: stars are left to the delayed HideStar, hands stop on their
// last frame, the celebration clip moves the game on, and what remains is a member's body.
void vemo_b_kor_game_08_p02::Clip_Callback(ClipPlayer* clip) {
  if (!clip || !clip->is_playing()) return;
  const std::string name = vemo_b_kor_game_ObjectManager::GetObjNameFromString(clip->to_string());
  if (named_in(m_StarClipList, name)) return;
  const bool play = clip->current_sequence() == "play_1";
  if (named_in(m_HandClip, name)) {
    if (play) clip->go_to_and_stop(clip->frame_count());
    return;
  }
  if (named_in(m_FamilyCorrectClip, name)) {
    const auto touched = std::count(m_IsCorrect.begin(), m_IsCorrect.end(), true);
    if (touched == 3) {
      // The wait is the time ReturnSndTime gives for the last name plus half a second: 1.2 becomes
      // 1.7.
      const float wait = ReturnSndTime(name_key(m_iIndex[static_cast<std::size_t>(_Index)])) + 0.5f;
      invoke("DelayEnding", wait, [this] { DelayEnding(); });
      m_IsCheckInteractive = false;
    } else {
      ShowGuide();
      // Only untouched positions get their buttons back, so no member counts twice and three
      // touches complete the stage.
      for (int p = 0; p < 3; ++p)
        if (!m_IsCorrect[static_cast<std::size_t>(p)])
          if (auto* button = at(m_Btns, p)) button->interactable = true;
    }
    if (play) clip->go_to_and_stop(clip->frame_count());
    return;
  }
  if (play) {
    clip->set_sequence("idle_2", false);
    clip->go_to_and_play(clip->current_sequence_frames().first);
  }
}

void vemo_b_kor_game_08_p02::DelayEnding() {
  // m_iStage counts from 0: with m_iMaxStage at 3, stages 0 and 1 move on and stage 2 ends the
  // game.
  if (m_iStage >= m_iMaxStage - 1) {
    ShowEndingPopup();
  } else {
    ++m_iStage;
    SetStage();
  }
}

void vemo_b_kor_game_08_p02::ShowNoticeEffect() { CallNarration("Nar_01"); }
