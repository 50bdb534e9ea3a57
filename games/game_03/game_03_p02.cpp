/*
 * Runs the virus hunt: three spots of a shuffled order are shown at the start and another after a
 * hit, until ten hits have used up m_iLife. TouchVirus passes a tap to its spot, asks AppearVirus
 * for the next one and lowers the bar; at zero GameEnd clears the spots and leads to the popup.
 * m_OrderStack maps a position in the sequence to a spot, and m_iIndex is the position to try
 * next.
 */
#include "games/game_03/game_03_p02.hpp"

#include "engine/core/random.hpp"
#include "engine/input/input.hpp"
#include "engine/input/physics2d.hpp"
#include "engine/tween/tween.hpp"
#include "game/stage_lists.hpp"
#include "games/game_03/game_03_enemy.hpp"

void vemo_b_kor_game_03_p02::awake() {
  m_OrderStack.clear();
  m_iMaxStage = 10;
  m_iLimitTime = 20;
  m_iLife = 10;
  vemo_b_kor_game_page_origin02::awake();
  objectManager = engine::Ref<vemo_b_kor_game_ObjectManager>(vemo_b_kor_game_ObjectManager::Instance());
  m_CheckList.clear();
}

void vemo_b_kor_game_03_p02::start() {
  m_IsCheckInteractive = false;
  ResetPage();
  vemo_b_kor_game_page_origin02::start();
}

vemo_b_kor_game_03_enemy* vemo_b_kor_game_03_p02::SpotAt(int position) const {
  return at(m_Enemy, at_value(m_OrderStack, position));
}

bool vemo_b_kor_game_03_p02::ShownAt(int position) const {
  auto* spot = SpotAt(position);
  return spot && spot->IsShow();
}

void vemo_b_kor_game_03_p02::GameStart() {
  CallNarration("Nar_01", [this] { m_IsCheckInteractive = true; });
  m_IsFirstTouch = true;
  for (int i = 0; i < 3; ++i) AppearVirus();
  // AppearVirus gives out a guide only while m_IsGuide is false, so the first spot gets one here
  // whatever the flag held.
  if (auto* first = SpotAt(0)) first->ShowGuide();
  m_IsGuide = true;
}

void vemo_b_kor_game_03_p02::AppearVirus() {
  const int count = static_cast<int>(m_OrderStack.size());
  for (int k = m_iIndex; k < count; ++k) {
    if (ShownAt(k)) continue;
    if (auto* spot = SpotAt(k)) {
      spot->Show();
      spot->OnceActive();
    }
    m_iIndex = k;
    break;
  }
  if (!m_IsGuide) {
    m_IsGuide = true;
    // Runs before m_iIndex moves on, so the guide goes to the spot just shown.
    if (auto* guided = SpotAt(m_iIndex)) guided->ShowGuide();
  }
  ++m_iIndex;
  // Past position 9 the search returns to the first hidden spot: the first seven hits show
  // positions 3 to 9, and later viruses reuse spots already cleared.
  if (m_iIndex >= m_iMaxStage) {
    for (int k = 0; k < count; ++k)
      if (!ShownAt(k)) {
        m_iIndex = k;
        break;
      }
  }
}

void vemo_b_kor_game_03_p02::TouchVirus() {
  if (!engine::input::pointer_went_down()) return;
  engine::render::Camera* view = engine::render::Camera::main();
  if (!view) return;
  const engine::input::RaycastHit2D hit = engine::input::raycast_from_camera(*view, engine::input::pointer_position());
  engine::Object* touched = hit.object();
  if (!touched || touched->name() != "Touch") return;
  m_fTime = 0;
  engine::Object* parent = touched->parent();
  engine::Object* spotObject = parent ? parent->parent() : nullptr;
  auto* spot = spotObject ? spotObject->get_component<vemo_b_kor_game_03_enemy>() : nullptr;
  if (!spot) return;
  // Read before OnEvent, which clears the spot's guide flag.
  m_IsCheck = spot->IsGuide();
  spot->OnEvent();
  if (!m_IsGuide) {
    m_CheckList.clear();
    for (int k = 0; k < static_cast<int>(m_OrderStack.size()); ++k)
      if (ShownAt(k)) m_CheckList.push_back(at_value(m_OrderStack, k));
  }
  AppearVirus();
  // A tap before Nar_01 has ended turns the idle hint on early.
  if (m_IsFirstTouch) {
    m_IsFirstTouch = false;
    m_IsCheckInteractive = true;
  }
  if (SoundTable()) {
    const char* key = engine::Random::global().range(0, 2) == 0 ? "Fx_VirusDeath0" : "Fx_VirusDeath1";
    Narrate(key);
  }
  // Three hits leave 7 lives and a bar at 0.7. The tenth hit has already shown one more virus,
  // which GameEnd hides again.
  --m_iLife;
  if (m_Slider) m_Slider->fill_amount = static_cast<float>(m_iLife) / 10.0f;
  if (m_iLife <= 0) GameEnd();
}

void vemo_b_kor_game_03_p02::update() {
  // Taps come first: one that ends the game has cleared m_IsCheckInteractive before the hint is
  // considered.
  TouchVirus();
  if (m_IsCheckInteractive && IdleHintDue()) ShowNoticeEffect();
}

void vemo_b_kor_game_03_p02::ShowNoticeEffect() {
  CallNarrations({"Fx_VirusLaugh", "Nar_01"});
}

void vemo_b_kor_game_03_p02::HideBrush(int spot) {
  for (const auto& enemy : m_Enemy)
    if (enemy) enemy->HideBrush(spot);
}

void vemo_b_kor_game_03_p02::GameEnd() {
  m_IsCheckInteractive = false;
  if (m_GirlBody) m_GirlBody->set_active(false);
  if (m_Girl) {
    m_Girl->object()->set_active(true);
    m_Girl->go_to_and_play(0);
  }
  for (const auto& enemy : m_Enemy)
    if (enemy) enemy->Reset();
  if (Audio_Controller* table = SoundTable()) table->FxSndStop();
  EndStageAfter({"Nar_02"}, [this] { ShowEndingPopup(); });
}

void vemo_b_kor_game_03_p02::ShowEndingPopup() {
  m_IsInit = true;
  PlayEndPopup(m_ResetBtn.get());
}

void vemo_b_kor_game_03_p02::ResetPage() {
  vemo_b_kor_game_page_origin02::ResetPage();
  if (m_Slider) m_Slider->fill_amount = 1;
  m_fTime = 0;
  m_iIndex = 0;
  m_fBarTime = m_fBarMaxTime;
  m_iLife = m_iMaxStage;
  m_IsFirstTouch = false;
  m_IsCheckInteractive = false;
  if (m_Girl) m_Girl->object()->set_active(false);
  if (m_GirlBody) m_GirlBody->set_active(true);
  RandomSort();
  for (const auto& enemy : m_Enemy)
    if (enemy) {
      enemy->HideGuide();
      enemy->OnceUnactive();
    }
  HideCompleteParticle();
  // The place matters: HideGuide above starts a short tween on the ring, which ends here, while
  // the wobbles that GameStart begins below must survive.
  engine::tween::cancel_all();
  ResetScaleObject(m_EndPopupBtns.get());
  // The ending popup sets m_IsInit, so a replay starts straight from here.
  if (m_IsInit) GameStart();
}

void vemo_b_kor_game_03_p02::ResetGame() {
  if (objectManager) objectManager->TouchSndFn(nullptr);
  ResetPage();
}
