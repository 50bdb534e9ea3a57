/*
 * Runs the dressing page as a loop of missions counted by m_iStage. Initialize shows the pieces
 * and plays the narration, SelectClothes dresses the figure and locks the buttons, and 2 s later
 * NextMission stores the choice in the shared manager and either calls Initialize again or leaves
 * the page. PrevMission walks the same loop backwards. m_IsCheckInteractive is true only while a
 * choice is awaited.
 */
#include "games/game_02/game_02_p03.hpp"

#include "engine/core/runtime.hpp"
#include "engine/tween/tween.hpp"
#include "game/stage_lists.hpp"
#include "games/game_02/game_02_manager.hpp"

namespace {

constexpr const char* kNextMission = "NextMission";

void set_all_active(const std::vector<engine::Ref<engine::Object>>& list, bool on) {
  for (const auto& o : list)
    if (o) o->set_active(on);
}

// Only the object at `index` of the list is shown.
void show_only(const std::vector<engine::Ref<engine::Object>>& list, int index) {
  // An index that matches no entry, such as -1, hides the whole list.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]->set_active(static_cast<int>(i) == index);
}

}  // namespace

void vemo_b_kor_game_02_p03::awake() {
  GamePageCommon::awake();
  m_iMaxStage = 4;
  m_iLimitTime = 30;
}

int vemo_b_kor_game_02_p03::Mode() const {
  auto* manager = vemo_b_kor_game_02_manager::Instance();
  return manager ? manager->iMode() : 0;
}

// Stage 3 and any value outside 0 to 2 fall to the hat, so there is a list to refer to in each
// case.
const vemo_b_kor_game_02_p03::Buttons& vemo_b_kor_game_02_p03::MissionButtons(int stage) const {
  switch (stage) {
    case 0: return m_TopBtn;
    case 1: return m_PantsBtn;
    case 2: return m_ShoesBtn;
    default: return m_HatBtn;
  }
}

std::string vemo_b_kor_game_02_p03::MissionKey() const { return "Nar_0" + std::to_string(m_iStage + 2); }

void vemo_b_kor_game_02_p03::SetMissionButtons(bool interactable) {
  for (const auto& b : MissionButtons(m_iStage))
    if (b) b->interactable = interactable;
}

void vemo_b_kor_game_02_p03::ResetPage() {
  set_all_active(m_Person, false);
  set_all_active(m_GAFPerson, false);
  const int mode = Mode();
  if (auto* person = at(m_Person, mode)) person->set_active(true);
  if (auto* animated = at(m_GAFPerson, mode)) animated->set_active(true);
  m_iStage = 0;
  StopPageSounds();
  CancelPending();
  for (const auto* list : {&m_BoyEmpty, &m_GirlEmpty})
    for (const auto& e : *list)
      if (e) e->object()->set_active(false);
  for (const auto* list : {&m_ClothesTop, &m_ClothesPants, &m_ClothesHat, &m_ClothesShoes}) set_all_active(*list, false);
  // Comes last because it picks the item, the buttons and the narration by m_iStage, which has to
  // be zero again first.
  Initialize();
}

void vemo_b_kor_game_02_p03::Initialize() {
  m_IsInit = false;
  show_only(m_ClothesItem, m_iStage);
  for (const auto& b : m_BoxBtn)
    if (b) b->interactable = true;
  SetMissionButtons(true);
  if (auto* manager = vemo_b_kor_game_02_manager::Instance()) manager->CallNarSound(MissionKey(), [] {});
  m_fTime = 0;
  m_IsCheckInteractive = true;
  for (const auto& e : m_Effect)
    if (e) e->ResetEffect(true);
}

void vemo_b_kor_game_02_p03::update() {
  // While a choice waits for its mission change, the idle clock stands still; otherwise 30 s
  // without a choice repeat the narration.
  if (!m_IsCheckInteractive) return;
  if (m_fTime >= m_iLimitTime) {
    if (auto* manager = vemo_b_kor_game_02_manager::Instance()) manager->CallNarSound(MissionKey());
    m_fTime = 0;
  } else {
    m_fTime += engine::Runtime::current().time().delta;
  }
}

void vemo_b_kor_game_02_p03::SelectClothes(int k) {
  m_fTime = 0;
  m_iSelectIndex = k;
  m_IsCheckInteractive = false;
  for (const auto& b : m_BoxBtn)
    if (b) b->interactable = false;
  const bool girl = Mode() == 1;
  if (m_iStage < 3) {
    // The boy's pieces come first in each list, then the girl's: her button 1 gives index 3, his
    // gives 1. Hats are shared and keep k as it is.
    if (girl) m_iSelectIndex += 2;
    const auto& worn = m_iStage == 0 ? m_ClothesTop : m_iStage == 1 ? m_ClothesPants : m_ClothesShoes;
    show_only(worn, m_iSelectIndex);
  } else {
    show_only(m_ClothesHat, m_iSelectIndex);
  }
  SetMissionButtons(false);
  if (auto* outline = at(girl ? m_GirlEmpty : m_BoyEmpty, m_iStage))
    if (auto* image = outline->get_component<engine::ui::Image>()) image->color = {1, 1, 1, 0};
  auto* manager = vemo_b_kor_game_02_manager::Instance();
  // Initialize clears m_IsInit, so the effect sounds once per mission.
  if (!m_IsInit) {
    m_IsInit = true;
    if (manager) KeepAsEffect(manager->CallSndFn("Fx_Sharara"));
  }
  invoke(kNextMission, 2.0, [this] { NextMission(); });
}

void vemo_b_kor_game_02_p03::NextMission() {
  StopPageSounds();
  // Stored before the stage is raised, so slot 0 gets the top and slot 3 the hat.
  if (auto* manager = vemo_b_kor_game_02_manager::Instance()) manager->SetIndex(m_iStage, m_iSelectIndex);
  ++m_iStage;
  if (m_iStage < m_iMaxStage)
    Initialize();
  else if (objectManager)
    objectManager->MoveNextPage();
}

void vemo_b_kor_game_02_p03::PrevMission() {
  engine::tween::cancel_all();
  // A choice made just before still has its move to the next mission pending: back wins.
  cancel_invoke(kNextMission);
  m_IsCheckInteractive = false;
  StopPageSounds();
  auto* manager = vemo_b_kor_game_02_manager::Instance();
  if (!manager) return;
  engine::Ref<vemo_b_kor_game_02_p03> me(this);
  // The step back waits for the touch sound to end; by then the page may be gone, hence the check
  // of the Ref.
  KeepAsEffect(manager->CallSndFn("touch", [me] {
    if (!me) return;
    --me->m_iStage;
    // Going back from mission 0 gives -1, which leaves the page instead of starting a mission.
    if (me->m_iStage < 0) {
      if (me->objectManager) me->objectManager->MovePrevPage();
      return;
    }
    if (auto* m = vemo_b_kor_game_02_manager::Instance()) m->SetIndex(me->m_iStage, me->m_iSelectIndex);
    me->Initialize();
  }));
}

void vemo_b_kor_game_02_p03::ShowNoticeEffect() {
  if (auto* hint = at(m_CommonEmpty, m_iStage)) {
    hint->object()->set_active(true);
    hint->ResetEffect(true);
  }
}
