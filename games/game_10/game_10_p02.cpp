/*
 * Runs each stage as a chain of delayed steps. SetStage closes the door, deals the right and the
 * wrong button and plays a knock; Question follows half a second later with the narration, then
 * the highlight and the voice. OnEvent(int) refuses a wrong pick or passes a right one to
 * OnEvent(), which opens the door. The door's finished listener slides the friend in, and Arrived
 * plays the star burst and the closing narration before EndEvent. m_iCorrectIndex links the steps,
 * since it selects both the right button and its highlight.
 */
#include "games/game_10/game_10_p02.hpp"
#include "game/answers.hpp"

#include "engine/core/random.hpp"
#include "engine/tween/tween.hpp"
#include "game/stage_lists.hpp"

namespace {

constexpr const char* kQuestion = "Question";

std::string voice_key(int animal) { return "Fx_AnimalRoar" + std::to_string(animal); }

}  // namespace

void vemo_b_kor_game_10_p02::awake() {
  StageGamePage::awake();
  if (m_Door) doorListener_ = m_Door->add_finished_listener([this](engine::anim::ClipPlayer& c) { Clip_Callback(&c); });
  // The friend's place before it comes in; SetStage puts it back here after the previous stage's
  // slide.
  if (m_Friend) m_OriginPos = m_Friend->transform().position;
  if (m_Door) m_Door->go_to_and_stop(0);
  m_StickerPos.clear();
  // An empty slot still adds a zero position, so that both lists keep the same indexes.
  for (const auto& sticker : m_StickerObj) m_StickerPos.push_back(sticker ? sticker->transform().position : engine::Vec3{});
}

void vemo_b_kor_game_10_p02::on_destroy() {
  StageGamePage::on_destroy();
  if (m_Door && doorListener_) m_Door->remove_finished_listener(doorListener_);
}

void vemo_b_kor_game_10_p02::on_enable() {
  StageGamePage::on_enable();
  m_iLimiteStage = StageCount();
}

void vemo_b_kor_game_10_p02::OnFirstStart() {
  RandomSort();
  Initialize();
}

int vemo_b_kor_game_10_p02::Animal() const { return StageContent(); }

int vemo_b_kor_game_10_p02::ReturnRandomIndex(int i) {
  // With fewer than two values to draw from, the loop below would never find a different one.
  if (m_iMaxStage < 2) return i;
  int other = i;
  while (other == i) other = engine::Random::global().range(0, m_iMaxStage);
  return other;
}

void vemo_b_kor_game_10_p02::SetButton(int button, int animal) {
  engine::ui::Button* b = at(m_BtnItem, button);
  if (!b) return;
  show_sprite(b->object()->get_component<engine::ui::Image>(), at_value(m_FriendButtonSprite, animal));
  b->interactable = true;
  b->object()->set_active(true);
}

void vemo_b_kor_game_10_p02::SetStage() {
  const int a = Animal();
  if (m_Door) m_Door->go_to_and_stop(0);
  m_iCorrectIndex = engine::Random::global().range(0, 2);
  if (m_Friend) {
    m_Friend->transform().position = m_OriginPos;
    show_sprite(m_Friend.get(), at_value(m_FriendSprite, a));
  }
  if (m_Pic) m_Pic->set_sprite(at_value(m_PicSprite, a));
  SetButton(m_iCorrectIndex, a);
  // The index is 0 or 1, so 1 minus it is the other button: if 0 is right, button 1 gets the wrong
  // animal.
  SetButton(1 - m_iCorrectIndex, ReturnRandomIndex(a));
  PlayEffect("Fx_Knock" + std::to_string(m_iStage + 1));
  // The call is named so that a right pick made within the half second can cancel it.
  invoke(kQuestion, 0.5, [this] { Question(); });
  m_IsCheckInteractive = true;
}

void vemo_b_kor_game_10_p02::Question() {
  CallNarration("Nar_01", [this] {
    const int a = Animal();
    if (EffectYoYo* highlight = at(m_Yoyo, m_iCorrectIndex)) {
      show_sprite(highlight->object()->get_component<engine::ui::Image>(), at_value(m_EffectYoyoSprite, a));
      highlight->ResetEffect(true);
    }
    PlayEffect(voice_key(a));
  });
}

void vemo_b_kor_game_10_p02::HideNoticeEffect() {
  m_fTime = 0;
  if (m_GuideImage) m_GuideImage->CancleTween(false);
  if (m_HandImage) m_HandImage->set_active(false);
}

void vemo_b_kor_game_10_p02::OnEvent(int i) {
  // Stickers go back to the places recorded in awake on each pick, right or wrong.
  for (std::size_t k = 0; k < m_StickerObj.size() && k < m_StickerPos.size(); ++k)
    if (m_StickerObj[k]) m_StickerObj[k]->transform().position = m_StickerPos[k];
  if (Audio_Controller* table = SoundTable()) {
    table->FxSndStop();
    table->NaSndStop();
  }
  HideNoticeEffect();
  if (i == m_iCorrectIndex) {
    OnEvent();
    return;
  }
  m_IsCheckInteractive = true;
  engine::ui::Button* refused = at(m_BtnItem, i);
  WrongAnswer(objectManager.get(), refused ? refused->object() : nullptr);
}

void vemo_b_kor_game_10_p02::OnEvent() {
  // Nothing of the question is left to come once the door opens.
  cancel_invoke(kQuestion);
  stop_routine(kNaSoundDelayCall);
  BeginStageEnd();
  if (EffectYoYo* highlight = at(m_Yoyo, m_iCorrectIndex)) {
    highlight->CancleTween(false);
    highlight->object()->set_active(false);
  }
  if (m_Pic) m_Pic->set_sprite(m_PicOrigin);
  RightAnswer(objectManager.get());
  // The buttons stay disabled until SetButton enables them for the next stage, so a second tap
  // can't end the stage twice.
  for (const auto& b : m_BtnItem)
    if (b) b->interactable = false;
  if (m_Door) {
    m_Door->set_sequence("play_1", false);
    m_Door->go_to_and_play(m_Door->current_sequence_frames().first);
  }
  PlayEffect("Fx_DoorOpen");
}

void vemo_b_kor_game_10_p02::Clip_Callback(engine::anim::ClipPlayer* clip) {
  if (!clip || !clip->is_playing()) return;
  const std::string name = vemo_b_kor_game_ObjectManager::GetObjNameFromString(clip->to_string());
  // Only the end of the door's opening sequence counts; other clips and sequences are ignored.
  if (!m_Door || name != m_Door->name() || clip->current_sequence() != "play_1") return;
  clip->go_to_and_stop(clip->frame_count());
  if (!m_Friend) return;
  // The slide ends 0.3 seconds later, so the page is held by a Ref and tested before use.
  engine::Ref<vemo_b_kor_game_10_p02> me(this);
  engine::tween::move_local_x(m_Friend->object(), 0, 0.3f).set_ease(engine::tween::Ease::linear).on_complete([me] {
    if (me) me->Arrived();
  });
}

void vemo_b_kor_game_10_p02::Arrived() {
  PlayStarBurst();
  EndStageAfter({"Nar_02"}, [this] { EndEvent(); }, 0.5f);
}

void vemo_b_kor_game_10_p02::NarrationThen(const std::string& key, bool voiceAfter) {
  // Without voiceAfter the action stays empty and nothing is queued behind the narration.
  Action voice;
  if (voiceAfter)
    voice = [this] { CallNarration(voice_key(Animal())); };
  CallNarration(key, std::move(voice));
}

void vemo_b_kor_game_10_p02::ShowNoticeEffect() {
  // Once the right pick has begun the stage's end, a hint would talk over the door and the
  // greeting.
  if (StageEnding()) return;
  m_fTime = 0;
  NarrationThen("Nar_Title_01", true);
}

void vemo_b_kor_game_10_p02::OnIdle() { NarrationThen("Nar_01", true); }
