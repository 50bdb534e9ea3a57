/*
 * Deals four stages from six shapes and takes the answer by drag or by tap. The shape number from
 * StageContent indexes the backgrounds, targets, card pictures, highlights and sparkle positions
 * alike, so those lists must share one order. SetStage shows the target and deals the cards;
 * OnEvent handles a right answer from either input, blocks both and starts the target's animation
 * and the sparkle. OnEndEvent then counts the stage and deals the next one or opens the end popup.
 * Drags are blocked by m_IsLock and taps by SetCardsTouchable.
 */
#include "games/game_11/game_11_p02.hpp"
#include "game/answers.hpp"

#include "engine/core/random.hpp"
#include "engine/tween/tween.hpp"
#include "game/stage_lists.hpp"
#include "games/game_11/game_11_drag_item.hpp"
#include "games/game_11/game_11_item.hpp"

namespace tw = engine::tween;

namespace {

// The game's end is tested against this number, since the constructor's 6 is the count of shapes
// to draw from.
constexpr int kStages = 4;

// The shape that looks like `i`: shapes come in pairs (0, 1), (2, 3), (4, 5).
int partner(int i) { return i % 2 == 0 ? i + 1 : i - 1; }

}  // namespace

void vemo_b_kor_game_11_p02::awake() {
  StageGamePage::awake();
  auto on_end = [this](engine::anim::ClipPlayer& c) { Clip_Callback(&c); };
  if (m_Effect) effectListener_ = m_Effect->add_finished_listener(on_end);
  if (m_CharacterClip) characterListener_ = m_CharacterClip->add_finished_listener(on_end);
  m_OriginPos.clear();
  // An empty slot still gets an entry, which keeps the positions matched to the cards by index.
  for (const auto& card : m_DragItems) m_OriginPos.push_back(card ? card->object()->transform().position : engine::Vec3{});
  // One sparkle position for each of the six shapes, indexed by shape and not by stage.
  _Pos = {{-3.9f, 0.75f, 0}, {-3.52f, 1.5f, 0}, {-3.91f, 1.41f, 0},
          {-4.94f, 1.47f, 0}, {-4.19f, 0.52f, 0}, {-3.26f, 1.02f, 0}};
}

void vemo_b_kor_game_11_p02::on_destroy() {
  StageGamePage::on_destroy();
  if (m_Effect && effectListener_) m_Effect->remove_finished_listener(effectListener_);
  if (m_CharacterClip && characterListener_) m_CharacterClip->remove_finished_listener(characterListener_);
}

void vemo_b_kor_game_11_p02::on_enable() {
  StageGamePage::on_enable();
  m_IsLock = false;
}

void vemo_b_kor_game_11_p02::update() {
  if (m_IsCheckInteractive && IdleHintDue()) CallNarration("Nar_01");
}

void vemo_b_kor_game_11_p02::OnFirstStart() {
  ResetPage();
  start_routine("FirstTask", FirstTask());
}

engine::Routine vemo_b_kor_game_11_p02::FirstTask() {
  if (audioCon) {
    audioCon->NaSndStop();
    audioCon->FxSndStop();
  }
  co_await engine::next_frame;
  CallNarration("Nar_01");
  taskStarted_ = true;
}

void vemo_b_kor_game_11_p02::OnReset() {
  m_IsLock = false;
  for (const auto& item : m_Items) {
    if (!item) continue;
    item->Reset();
    item->object()->set_active(false);
  }
}

void vemo_b_kor_game_11_p02::SetStage() {
  const int s = shape();
  // FirstTask speaks the very first question. Until it has run, this stays silent, so the question
  // isn't started twice; later stages and retries speak it from here.
  if (taskStarted_) CallNarration("Nar_01");
  for (std::size_t i = 0; i < m_DragItems.size() && i < m_OriginPos.size(); ++i)
    if (m_DragItems[i]) m_DragItems[i]->object()->transform().position = m_OriginPos[i];
  m_IsLock = false;
  if (m_BG) {
    show_sprite(m_BG.get(), at_value(m_BGSprite, s));
    m_BG->object()->set_active(true);
  }
  // The previous target is found through the order list: at stage 2 it is the shape stored at
  // position 1.
  if (m_iStage > 0)
    if (auto* previous = at(m_Items, at_value(m_OrderStack, m_iStage - 1))) {
      previous->Reset();
      previous->object()->set_active(false);
    }
  if (auto* target = at(m_Items, s)) target->object()->set_active(true);
  m_iCorrectIndex = engine::Random::global().range(0, 2);
  if (auto* right = at(m_DragItems, m_iCorrectIndex)) right->SetImage(at_value(m_ShapeSprite, s), true);
  if (auto* other = at(m_DragItems, 1 - m_iCorrectIndex))
    other->SetImage(at_value(m_ShapeSprite, ReturnRandomIndex(s)), false);
  for (const auto& card : m_DragItems)
    if (card) card->object()->set_active(true);
  show_sprite(at(m_YoyoImage, m_iCorrectIndex), at_value(m_YoyoSprite, s));
  StartBlink();
  SetCardsTouchable(true);
  m_fTime = 0;
  m_IsCheckInteractive = true;
}

int vemo_b_kor_game_11_p02::ReturnRandomIndex(int i) {
  // With two shapes or fewer, the shape and its partner would use up all draws and the loop would
  // never end. With six, i = 2 rules out 2 and 3 and leaves 0, 1, 4 and 5, so the wrong card never
  // looks like the right one.
  if (m_iMaxStage <= 2) return i;
  for (;;) {
    const int k = engine::Random::global().range(0, m_iMaxStage);
    if (k != i && k != partner(i)) return k;
  }
}

void vemo_b_kor_game_11_p02::StartBlink() {
  engine::ui::Image* hint = at(m_YoyoImage, m_iCorrectIndex);
  if (!hint) return;
  hint->object()->set_active(true);
  engine::Ref<engine::ui::Image> target(hint);
  // An earlier tween on this image would write the same alpha, so it is ended before the new blink
  // starts.
  tw::cancel(hint->object());
  tw::value(hint->object(), 1.0f, 0.0f, 0.3f,
            [target](float v) {
              if (target) target->color = {1, 1, 1, v};
            })
      .set_ease(tw::Ease::linear)
      .set_loop_ping_pong(0);
}

void vemo_b_kor_game_11_p02::StopBlink() {
  engine::ui::Image* hint = at(m_YoyoImage, m_iCorrectIndex);
  if (!hint) return;
  tw::cancel(hint->object());
  hint->object()->set_active(false);
  engine::Ref<engine::ui::Image> target(hint);
  // The blink can be cut off part-way, say at alpha 0.4, so the tween starts from the present
  // value and heads for full alpha.
  tw::value(hint->object(), hint->color.a, 1.0f, 0.1f, [target](float v) {
    if (target) target->color = {1, 1, 1, v};
  });
}

void vemo_b_kor_game_11_p02::OnClickEvent(int i) {
  if (i == m_iCorrectIndex) {
    // A tapped right card goes the way of a dropped one: into the target.
    if (auto* card = at(m_DragItems, i)) card->object()->set_active(false);
    OnEvent();
    return;
  }
  // A wrong tap also restarts the idle time, which puts off the reminder.
  m_fTime = 0;
  auto* card = at(m_DragItems, i);
  WrongAnswer(objectManager.get(), card ? card->object() : nullptr);
}

void vemo_b_kor_game_11_p02::OnEvent() {
  const int s = shape();
  m_fTime = 0;
  m_IsCheckInteractive = false;
  SetCardsTouchable(false);
  if (m_EffectObj) m_EffectObj->set_world_position(at_value(_Pos, s));
  if (m_Effect) {
    m_Effect->object()->set_active(true);
    m_Effect->set_sequence("play_1", true);
  }
  if (auto* target = at(m_Items, s)) target->OnEvent();
  CallEffect("Fx_ObjectAppear");
  m_IsLock = true;
  // Both cards go home, so one still held away from its place when the other was tapped doesn't
  // stay there.
  for (const auto& card : m_DragItems)
    if (card) card->ResetTween();
  StopBlink();
}

void vemo_b_kor_game_11_p02::OnEndEvent() {
  // The count goes up first: after the fourth stage it turns from 3 to 4 and the popup opens, with
  // no further SetStage.
  m_iStage += 1;
  if (m_iStage >= kStages) {
    // The cards stay locked under the end popup, until the retry.
    ShowEndingPopup();
    return;
  }
  SetStage();
  m_IsLock = false;
}

void vemo_b_kor_game_11_p02::Clip_Callback(engine::anim::ClipPlayer* clip) {
  if (!clip || !clip->is_playing() || !m_Effect) return;
  const std::string name = vemo_b_kor_game_ObjectManager::GetObjNameFromString(clip->to_string());
  // The end of "play_1" on either the sparkle or the character hides the sparkle; the rewind to
  // frame 0 readies it for the next right answer.
  const bool watched = name == m_Effect->name() || (m_CharacterClip && name == m_CharacterClip->name());
  if (!watched || clip->current_sequence() != "play_1") return;
  m_Effect->go_to_and_stop(0);
  m_Effect->object()->set_active(false);
}

void vemo_b_kor_game_11_p02::SetCardsTouchable(bool on) {
  for (const auto& card : m_DragItems)
    if (card && card->m_Btn) card->m_Btn->set_interactable(on);
}
