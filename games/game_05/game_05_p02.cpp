/*
 * Plays the feeding round stage by stage: an animal rises from below and two foods are offered,
 * one of them right. Initialize prepares the stage and locks input; the end of the rise calls
 * Arrived, which unlocks it and starts the task narration, whose callback starts the blink on the
 * right food. OnEvent locks input again and celebrates. The shuffled order read at m_iStage
 * selects the content, and m_iCorrectIndex ties the right item to its blink image.
 */
#include "games/game_05/game_05_p02.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/tween.hpp"
#include "game/effect_yoyo.hpp"
#include "game/stage_lists.hpp"
#include "games/game_05/game_05_item.hpp"

namespace tw = engine::tween;

namespace {

// "Nar_0" + (food + 2): the task narration of an animal.
std::string task_key(int food) { return "Nar_0" + std::to_string(food + 2); }

}  // namespace

void vemo_b_kor_game_05_p02::awake() {
  StageGamePage::awake();
  m_WrongFoodList.clear();
}

// Both lookups read the same list at the same stage, so food k belongs to animal k: with the order
// 2, 0, 3, 1, stage 1 gives 0 for each.
int vemo_b_kor_game_05_p02::food() const { return at_value(FoodList(), m_iStage); }
int vemo_b_kor_game_05_p02::animal() const { return at_value(m_OrderStack, m_iStage); }

void vemo_b_kor_game_05_p02::OnReset() {
  RandomSort();  // the food list is the order stack: a second draw
  // Initialize raises an animal from wherever it stands to 0, so after a finished round each must
  // go back down or it would have no way left to rise.
  for (const auto& a : m_AnimalObj)
    if (a) a->transform().position = {0, -3.5f, 0};
}

void vemo_b_kor_game_05_p02::Initialize() {
  HideStars();
  if (m_iStage > 0)
    if (auto* previous = at(m_AnimalObj, at_value(m_OrderStack, m_iStage - 1))) previous->set_active(false);
  const int f = food();
  show_sprite(m_FoodInDish.get(), at_value(m_EmptyFood, f));
  m_IsCheckInteractive = true;
  m_WrongFoodList.clear();
  // Leaves the right food out so that the wrong item cannot show it: for f = 2 the list is 0, 1,
  // 3.
  for (int k = 0; k < 4; ++k)
    if (k != f) m_WrongFoodList.push_back(k);
  auto& rnd = engine::Random::global();
  // Draws 0 or 1, which lets 1 - m_iCorrectIndex name the other item.
  m_iCorrectIndex = rnd.range(0, 2);
  const int w = m_WrongFoodList[static_cast<std::size_t>(rnd.range(0, static_cast<int>(m_WrongFoodList.size())))];
  if (auto* right = at(m_Items, m_iCorrectIndex)) right->SetItem(at_value(m_FoodImage, f), true);
  if (auto* other = at(m_Items, 1 - m_iCorrectIndex)) other->SetItem(at_value(m_FoodImage, w), false);
  start_routine("FXDelaySndCall", FXDelaySndCall("Appear", 0.5f));
  for (const auto& item : m_Items)
    if (item) item->object()->set_active(true);
  // OnEvent ignores input while this is set; Arrived clears it once the animal is up.
  m_IsLock = true;
  const int a = animal();
  if (auto* obj = at(m_AnimalObj, a)) {
    obj->set_active(true);
    if (auto* clip = at(m_AnimalClip, a)) {
      // The sequence has to be chosen first, because the start frame is read from the current one.
      clip->set_sequence("idle_1", false);
      clip->go_to_and_play(clip->current_sequence_frames().first);
    }
    engine::Ref<vemo_b_kor_game_05_p02> me(this);
    tw::move_local_y(obj, 0, 0.7f).set_ease(tw::Ease::in_back).on_complete([me] {
      if (me) me->Arrived();
    });
  }
}

// The first stage puts Nar_01 before the task and resets the idle time in its callback; later
// stages go straight to the task.
void vemo_b_kor_game_05_p02::Arrived() {
  m_IsLock = false;
  const int f = food();
  if (m_iStage == 0) {
    CallNarration("Nar_01", [this, f] {
      engine::log::info("food " + std::to_string(f));
      TaskNarration();
      m_fTime = 0;
      m_IsCheckInteractive = true;
    });
    return;
  }
  engine::log::info("food " + std::to_string(f));
  TaskNarration();
  m_fTime = 0;
  m_IsCheckInteractive = true;
}

void vemo_b_kor_game_05_p02::TaskNarration() {
  CallNarration(task_key(food()), [this] { Blink(); });
}

void vemo_b_kor_game_05_p02::Blink() {
  if (auto* image = at(m_BlinkImage, m_iCorrectIndex)) show_sprite(image, at_value(m_BlinkSprite, animal()));
  StartBlink();
}

void vemo_b_kor_game_05_p02::StartBlink() {
  engine::ui::Image* image = at(m_BlinkImage, m_iCorrectIndex);
  if (!image) return;
  image->object()->set_active(true);
  engine::Ref<engine::ui::Image> target(image);
  tw::value(image->object(), 1.0f, 0.0f, 0.3f,
            [target](float v) {
              if (target) target->color = {1, 1, 1, v};
            })
      .set_ease(tw::Ease::linear)
      .set_loop_ping_pong(0);
}

// Finds the image by m_iCorrectIndex, so it must run before Initialize draws a new index;
// otherwise it could miss the image that is blinking.
void vemo_b_kor_game_05_p02::StopBlink() {
  engine::ui::Image* image = at(m_BlinkImage, m_iCorrectIndex);
  if (!image) return;
  tw::cancel(image->object());
  engine::Ref<engine::ui::Image> target(image);
  tw::value(image->object(), 1.0f, 1.0f, 0.1f, [target](float v) {
    if (target) target->color = {1, 1, 1, v};
  }).set_ease(tw::Ease::linear);
  image->color = {1, 1, 1, 1};
  image->object()->set_active(false);
}

engine::Routine vemo_b_kor_game_05_p02::FXDelaySndCall(std::string key, float delay) {
  co_await engine::seconds(delay);
  PlayEffect(key);
}

void vemo_b_kor_game_05_p02::OnEvent() {
  if (m_IsLock) return;
  // Taken at once, so a second call in the same stage does nothing.
  m_IsLock = true;
  if (Audio_Controller* table = SoundTable()) table->NaSndStop();
  for (const auto& item : m_Items)
    if (item) item->object()->set_active(false);
  PlayStarBurst();
  show_sprite(m_FoodInDish.get(), at_value(m_FoodInDishImage, food()));
  m_IsCheckInteractive = false;
  if (auto* clip = at(m_AnimalClip, animal())) {
    clip->set_sequence("idle_2", false);
    clip->go_to_and_play(clip->current_sequence_frames().first);
  }
  SucceedThenEndEvent("Nar_06");
  StopBlink();
  for (const auto& image : m_BlinkImage)
    if (image) image->object()->set_active(false);
  if (engine::anim::ClipPlayer* star = at(m_StarClip, 0)) {
    star->object()->set_active(true);
    star->go_to_and_play(star->current_sequence_frames().first);
  }
}

void vemo_b_kor_game_05_p02::OnStageEnd() {
  m_IsCheckInteractive = false;
  m_fTime = 0;
}

void vemo_b_kor_game_05_p02::ResetEffect() {
  StopBlink();
  m_fTime = 0;
  m_IsCheckInteractive = true;
}

void vemo_b_kor_game_05_p02::CloseFocusEffect() {
  engine::log::info("CloseFocusEffect");
  if (auto* item = at(m_Items, 0))
    if (auto* yoyo = item->get_component<EffectYoYo>()) yoyo->CancleTween(true);
}

void vemo_b_kor_game_05_p02::HidePlayObjects() {
  for (const auto& a : m_AnimalObj)
    if (a) a->set_active(false);
}

void vemo_b_kor_game_05_p02::ShowNoticeEffect() {
  Narrate(task_key(food()));
}
