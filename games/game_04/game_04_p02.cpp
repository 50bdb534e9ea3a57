/*
 * Runs the colouring game as three stages: 0 chooses a picture, 1 colours it and 2 shows the
 * result. SetCurrentPage stores the stage and calls its Enter method, which sets panels, buttons
 * and narration; MoveNextStage and MovePrevStage step through it. The mode picks the picture,
 * background and palette, and the brush index picks the colour. During stage 1 the picture calls
 * back through OnRegionFilled and AskForBrush, and the page keeps the complete and undo buttons in
 * step. The stage number guards the player's actions, so a late tap from another stage is ignored.
 */
#include "games/game_04/game_04_p02.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/tween/tween.hpp"
#include "game/stage_lists.hpp"
#include "games/game_04/game_04_brush_item.hpp"
#include "games/game_04/game_04_item.hpp"
#include "games/game_04/game_04_region.hpp"

namespace tw = engine::tween;

namespace {

constexpr const char* kNextStage = "MoveNextStage";
// The chosen picture stays on show for this long before the colouring stage opens.
constexpr double kChoiceSeconds = 3;

void set_active(engine::Object* o, bool on) {
  if (o) o->set_active(on);
}

// Switches the whole object that carries the component. Like the other overloads it accepts null,
// so a reference left unset in the scene is skipped.
void set_active(engine::Component* c, bool on) {
  if (c) c->object()->set_active(on);
}

template <class T>
void set_active(const engine::Ref<T>& c, bool on) {
  if (c) c->object()->set_active(on);
}

// A plain overload wins over the template for an object reference, which is needed because the
// template goes through object() to reach a component's owner.
void set_active(const engine::Ref<engine::Object>& o, bool on) {
  if (o) o->set_active(on);
}

// The container scene's back button, for a page whose scene data cannot reach it.
engine::ui::Button* scene_back_button() {
  for (auto* b : engine::Runtime::current().find_components<engine::ui::Button>(true))
    if (b->name() == "Back_Btn") return b;
  return nullptr;
}

}  // namespace

void vemo_b_kor_game_04_p02::awake() {
  vemo_b_kor_game_page_origin02::awake();
  m_IsCompleteBtn = false;
  m_iMaxStage = kStages;
  m_iLimitTime = 30;
  objectManager = engine::Ref<vemo_b_kor_game_ObjectManager>(vemo_b_kor_game_ObjectManager::Instance());
  if (!m_UIBackBtn) m_UIBackBtn = engine::Ref<engine::ui::Button>(scene_back_button());
  // Runs last, as it uses the back button found above. m_IsInit is still false in a new page, so
  // this reset plays no narration; OnFirstStart plays the first one.
  ResetPage();
}

void vemo_b_kor_game_04_p02::on_enable() {
  set_active(m_PrevBtn, false);
  set_active(m_UIBackBtn, true);
}

void vemo_b_kor_game_04_p02::on_disable() {
  vemo_b_kor_game_page_origin02::on_disable();
  set_active(m_PrevBtn, false);
  // The button may belong to the container scene instead of this page, so it is hidden explicitly.
  set_active(m_UIBackBtn, false);
}

void vemo_b_kor_game_04_p02::OnFirstStart() {
  TwinkleEffect();
  CallNarration("Nar_01", [this] {
    m_fTime = 0;
    // Set only once the opening narration has ended; from then on ResetPage plays the line itself.
    m_IsInit = true;
    m_IsCheckInteractive = true;
  });
}

void vemo_b_kor_game_04_p02::ReadyForTouch() {
  m_fTime = 0;
  m_IsCheckInteractive = true;
}

void vemo_b_kor_game_04_p02::ShowBackground(const SpriteRef& sprite) {
  if (m_BG) m_BG->set_sprite(sprite);
  if (m_BGRenderer) m_BGRenderer->sprite = sprite;
}

void vemo_b_kor_game_04_p02::SetModeButtonsInteractable(bool on) {
  for (const auto& b : m_SelectModeBtn)
    if (b) b->interactable = on;
}

void vemo_b_kor_game_04_p02::SetCompleteInteractable(bool on) {
  if (m_CompleteBtn) m_CompleteBtn->interactable = on;
}

void vemo_b_kor_game_04_p02::ResetItems(bool hide) {
  for (const auto& item : m_GameItem) {
    if (!item) continue;
    item->Reset();
    if (hide) item->object()->set_active(false);
  }
}

engine::Object* vemo_b_kor_game_04_p02::FinishedPicture(int mode, int brush) const {
  switch (mode) {
    case 0: return at(m_LadyBug, brush);
    case 1: return at(m_Hat, brush);
    case 2: return at(m_Butterfly, brush);
    case 3: return at(m_Car, brush);
    default: return nullptr;
  }
}

void vemo_b_kor_game_04_p02::HideFinished(int mode) {
  // Goes through every brush, because the picture on show follows the main colour and not the
  // brush chosen last.
  for (int brush = 0; brush < static_cast<int>(m_Brushes.size()); ++brush) set_active(FinishedPicture(mode, brush), false);
}

void vemo_b_kor_game_04_p02::ResetPage() {
  m_iBrushIndex = -1;
  vemo_b_kor_game_page_origin02::ResetPage();
  ShowBackground(m_SelectBG);
  set_active(m_SelectImage, false);
  set_active(m_SelectClip, true);
  SetModeButtonsInteractable(true);
  // Covers the lists of all four modes, whichever picture was being coloured.
  for (const auto* list : {&m_LadyBug, &m_Butterfly, &m_Car, &m_Hat})
    for (const auto& o : *list) set_active(o, false);
  ResetItems(true);
  for (const auto& brush : m_Brushes) {
    if (!brush) continue;
    brush->ForceOriginPos();
    brush->object()->set_active(true);
  }
  set_active(m_SelectPanel, true);
  set_active(m_ResultPanel, false);
  TwinkleEffect();
  set_active(m_UIController, true);
  set_active(m_SaveBtn, false);
  SetCompleteInteractable(false);
  UpdateUndoButton();
  set_active(m_ScreenShotCamera, false);
  ResetScaleObject(m_EndPopupBtns.get());
  if (m_EndPopupBtns) m_EndPopupBtns->transform().scale = {1, 1, 1};
  set_active(m_UIBackBtn, true);
  if (m_IsInit) CallNarration("Nar_01", [this] { ReadyForTouch(); });
}

void vemo_b_kor_game_04_p02::TwinkleEffect() {
  for (const auto& twinkle : m_EffectYoyoSprite) {
    if (!twinkle) continue;
    twinkle->object()->set_active(true);
    // The tween holds its own reference and tests it on each step, so it does not rely on the
    // renderer still being there.
    engine::Ref<engine::render::SpriteRenderer> target = twinkle;
    tw::value(twinkle->object(), 1.0f, 0.0f, 1.0f, [target](float v) {
      if (target) target->color = {1, 1, 1, v};
    }).set_ease(tw::Ease::linear).set_loop_ping_pong(0);
  }
}

void vemo_b_kor_game_04_p02::SelectMode(int i) {
  if (m_iCurrentStage != 0) return;
  if (Audio_Controller* table = SoundTable()) table->NaSndStop();
  if (objectManager) objectManager->TouchSndFn(nullptr);
  m_iMode = i;
  if (m_SelectImage) {
    m_SelectImage->set_sprite(at_value(m_SelectSprite, i));
    m_SelectImage->object()->set_active(true);
    if (auto* yoyo = m_SelectImage->get_component<EffectYoYo>()) yoyo->ResetEffect(true);
  }
  for (const auto& twinkle : m_EffectYoyoSprite) set_active(twinkle, false);
  // Stops a second choice during the wait, which would otherwise schedule another stage change.
  SetModeButtonsInteractable(false);
  if (m_PrevBtn) m_PrevBtn->interactable = false;
  invoke(kNextStage, kChoiceSeconds, [this] { MoveNextStage(); });
}

void vemo_b_kor_game_04_p02::SetCurrentPage(int stage) {
  m_fTime = 0;
  m_IsCheckInteractive = true;
  // Stored before the Enter method runs, since UpdateUndoButton reads it on the way into
  // colouring.
  m_iCurrentStage = stage;
  switch (stage) {
    case 0: EnterChoice(); break;
    case 1: EnterColouring(); break;
    case 2: EnterResult(); break;
    default: break;
  }
  // Undoes the lock that SelectMode put on the button for the waiting time.
  if (m_PrevBtn) m_PrevBtn->interactable = true;
}

void vemo_b_kor_game_04_p02::EnterChoice() {
  set_active(m_PrevBtn, false);
  set_active(m_SelectImage, false);
  set_active(m_UIBackBtn, true);
  ShowBackground(m_SelectBG);
  // Must come before m_iMode is cleared, as the mode tells which list of finished pictures to
  // hide.
  if (m_iMode >= 0) HideFinished(m_iMode);
  set_active(m_SelectClip, true);
  m_iMode = -1;
  m_iBrushIndex = -1;
  CallNarration("Nar_01");
  set_active(m_UIController, false);
  set_active(m_SelectPanel, true);
  set_active(m_ResultPanel, false);
  set_active(m_CompleteBtn, false);
  StopLine();
  set_active(m_SaveBtn, false);
  TwinkleEffect();
  SetModeButtonsInteractable(true);
  ResetItems(true);
  set_active(m_EffectMasterObj, false);
  set_active(m_ScreenShotCamera, false);
}

void vemo_b_kor_game_04_p02::EnterColouring() {
  set_active(m_SelectImage, false);
  set_active(m_PrevBtn, true);
  set_active(m_UIBackBtn, false);
  ShowBackground(at_value(m_BGSprite, m_iMode));
  set_active(m_SelectClip, false);
  if (m_PalletLine) m_PalletLine->set_sprite(at_value(m_PalletSprite, m_iMode));
  set_active(at(m_GameItem, m_iMode), true);
  set_active(m_SelectPanel, false);
  set_active(m_ResultPanel, true);
  set_active(m_UIController, true);
  CallNarration("Nar_02");
  set_active(m_SaveBtn, false);
  set_active(m_CompleteBtn, true);
  set_active(m_ScreenShotCamera, false);
  BlinkLine();
  // Colouring starts from a blank picture each time, also when the player steps back from the
  // result. The picture stays active, but its brush and history are cleared, which is why the
  // brushes are lowered and the undo button is updated below.
  ResetItems(false);
  for (const auto& brush : m_Brushes)
    if (brush) brush->ForceOriginPos();
  HideFinished(m_iMode);
  UpdateUndoButton();
  set_active(m_EffectMasterObj, true);
}

void vemo_b_kor_game_04_p02::EnterResult() {
  ShowCompleteParticle();
  PlayEffect("Fx_Sharara");
  CallNarration("Nar_03", [] {}, 1.0f);
  StartScaleObject(m_EndPopupBtns.get(), true);
  set_active(m_UIBackBtn, true);
  set_active(m_PrevBtn, false);
  set_active(m_EndPopupBtns, true);
  set_active(m_EffectMasterObj, false);
  set_active(m_SaveBtn, true);
  set_active(m_CompleteBtn, false);
  set_active(m_UIController, false);
  set_active(m_ScreenShotCamera, true);
  StopLine();
}

void vemo_b_kor_game_04_p02::BlinkLine() {
  if (!m_LineImage) return;
  m_LineImage->object()->set_active(true);
  // Ends an earlier blink first, so that two tweens do not write the alpha at the same time.
  tw::cancel(m_LineImage->object());
  engine::Ref<engine::ui::Image> target = m_LineImage;
  tw::value(m_LineImage->object(), 1.0f, 0.0f, 0.5f, [target](float v) {
    if (target) target->color = {1, 1, 1, v};
  }).set_ease(tw::Ease::linear).set_loop_ping_pong(0);
}

void vemo_b_kor_game_04_p02::StopLine() {
  if (m_LineImage) tw::cancel(m_LineImage->object());
}

vemo_b_kor_game_04_Item* vemo_b_kor_game_04_p02::CurrentItem() const { return at(m_GameItem, m_iMode); }

engine::Color vemo_b_kor_game_04_p02::BrushColor(int brush) const {
  const auto* b = at(m_Brushes, brush);
  return b ? b->m_Color : engine::Color{};
}

void vemo_b_kor_game_04_p02::UpdateUndoButton() {
  const auto* item = CurrentItem();
  if (m_UndoBtn) m_UndoBtn->interactable = m_iCurrentStage == 1 && item && item->CanUndo();
}

void vemo_b_kor_game_04_p02::SelectBrush(int i) {
  if (m_iCurrentStage != 1) return;
  PlayEffect("Fx_Paint");
  // Choosing the raised brush again does not lower it; only a different one is sent back.
  if (m_iBrushIndex >= 0 && m_iBrushIndex != i)
    if (auto* previous = at(m_Brushes, m_iBrushIndex)) previous->Reset();
  m_iBrushIndex = i;
  if (auto* brush = at(m_Brushes, i)) brush->Show();
  if (auto* item = CurrentItem()) item->SetColor(i);
  m_fTime = 0;
}

void vemo_b_kor_game_04_p02::OnRegionFilled(bool wholePicture) {
  PlayEffect("Fx_Paint");
  SetCompleteInteractable(true);
  UpdateUndoButton();
  m_fTime = 0;
  engine::Object* complete = m_CompleteBtn ? m_CompleteBtn->object() : nullptr;
  // For a picture of three regions, the first fill gives the focus sound and starts the pulse, the
  // second gives just the paint sound, and the third, as the last blank one, gives the focus sound
  // again.
  if (!m_IsCompleteBtn) {
    // The first colour of a game calls the complete button, which pulses from then on.
    m_IsCompleteBtn = true;
    PlayEffect("Fx_CompleteFocus");
    StartScaleObject(complete, false);
  } else if (wholePicture) {
    PlayEffect("Fx_CompleteFocus");
  }
}

void vemo_b_kor_game_04_p02::AskForBrush() {
  Audio_Controller* table = SoundTable();
  // Repeated touches without a brush let the running narration finish instead of starting it over.
  if (table && table->naSndItem && table->naSndItem->playing()) return;
  CallNarration("Nar_02", [this] { ReadyForTouch(); });
}

void vemo_b_kor_game_04_p02::UndoFill() {
  auto* item = CurrentItem();
  if (m_iCurrentStage != 1 || !item || !item->CanUndo()) return;
  if (objectManager) objectManager->TouchSndFn(nullptr);
  item->Undo();
  UpdateUndoButton();
  m_fTime = 0;
}

void vemo_b_kor_game_04_p02::OnClickComplete() {
  // With nothing coloured there is no picture to finish.
  auto* item = CurrentItem();
  // UndoFill leaves the complete button interactable even when it takes back the last colour, so
  // the empty picture is caught here.
  if (m_iCurrentStage != 1 || !item || !item->AnyColoured()) {
    engine::log::info("complete with nothing coloured: ignored");
    return;
  }
  if (m_LineImage) {
    tw::cancel(m_LineImage->object());
    m_LineImage->object()->set_active(false);
  }
  if (objectManager) objectManager->TouchSndFn(nullptr);
  ResetScaleObject(m_CompleteBtn ? m_CompleteBtn->object() : nullptr);
  // The finished picture is prepared before the stage moves on, because the result stage only sets
  // up the panels, sounds and buttons around it.
  item->ShowFinished();
  // Named after the colour the picture mostly has, which the last brush chosen may not have given.
  set_active(FinishedPicture(m_iMode, item->MainColor()), true);
  // Goes to stage 2, since the check above let only stage 1 through.
  MoveNextStage();
}

void vemo_b_kor_game_04_p02::MoveNextStage() {
  if (m_iCurrentStage < kStages - 1) SetCurrentPage(m_iCurrentStage + 1);
  // Comes after SetCurrentPage on purpose of order: EnterResult hides this button, and this call
  // shows it again on the result stage.
  set_active(m_PrevBtn, true);
}

void vemo_b_kor_game_04_p02::MovePrevStage() {
  if (m_iCurrentStage <= 0) return;
  const int old = m_iCurrentStage;
  set_active(m_UIBackBtn, old == 1);
  set_active(m_PrevBtn, old != 1);
  // The popup and particles belong to the result, so they are taken down before colouring is
  // entered again.
  if (old == 2) {
    HideCompleteParticle();
    ResetScaleObject(m_EndPopupBtns.get());
    set_active(m_EndPopupBtns, false);
  }
  SetCurrentPage(old - 1);
}

void vemo_b_kor_game_04_p02::ResetGame() {
  if (objectManager) objectManager->TouchSndFn(nullptr);
  // Lets the first fill of the next game start the complete button's pulse again.
  m_IsCompleteBtn = false;
  ResetScaleObject(m_EndPopupBtns.get());
  set_active(m_EndPopupBtns, false);
  SetCurrentPage(0);
  HideCompleteParticle();
}

void vemo_b_kor_game_04_p02::GetBG() {
  if (!objectManager || !objectManager->gaf_Parent) return;
  engine::Object* layer = objectManager->gaf_Parent->child(1);
  engine::Object* first = layer ? layer->child(0) : nullptr;
  // Replaces the renderer that ShowBackground writes to; if a step of the path is missing, the old
  // one stays.
  if (first) m_BGRenderer = engine::Ref<engine::render::SpriteRenderer>(first->get_component<engine::render::SpriteRenderer>());
}

void vemo_b_kor_game_04_p02::update() {
  if (!m_IsCheckInteractive || !IdleHintDue()) return;
  if (m_iCurrentStage == 2)
    m_IsCheckInteractive = false;
  else
    CallNarration(m_iCurrentStage == 0 ? "Nar_01" : "Nar_02");
}
