/*
 * Declares the shelf page component, whose item, controller and state lists are parallel and are
 * walked by index. isInit and conXBtnVisible track its life cycle and delete mode, and are both
 * reset when the page stops.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "audio/sound.hpp"
#include "content/book_state_controller.hpp"
#include "engine/core/component.hpp"

class vemo_b_mat_Main_ObjectManager;

// A shelf page of volume items: their states, delete mode and deleting a volume.
class vemo_b_mat_Main_p01 : public engine::Component {
 public:
  engine::Ref<vemo_b_mat_Main_ObjectManager> objectManager;
  engine::Ref<engine::Object> itemParent;
  std::vector<engine::Ref<engine::Object>> itemList;
  // Entry i stands for the volume at index i in the DataManager lists.
  std::vector<engine::Ref<BookState_Controller>> itemBookState_ControllerList;
  // Rebuilt by each state check, one entry per controller.
  std::vector<BookItemState> itemStateList;
  bool isInit = false;
  // True while delete mode is on; it decides what the next trash press does.
  bool conXBtnVisible = false;
  engine::Ref<Audio_Controller> audioCon;
  engine::Ref<AudioList> audioList;

  bool IsInit() const { return isInit; }
  bool ConXBtnVisible() const { return conXBtnVisible; }

  void InitPage();
  void ResetPage();
  void TrashBtn_Click();
  void Delete_Book();
  std::shared_ptr<Sound> CallSndFn(const std::string& name, std::function<void()> callback, float delay);

 protected:
  void awake() override;
  void start() override;
  void on_enable() override;
  void on_disable() override;

 private:
  engine::Routine ItemBookStateCheck();
  engine::Routine PageSound();
  void StopPage();
  void EnterDeleteMode();
  int selected_tab() const;
  // Set by start and never cleared; it keeps on_enable from initialising the page too early.
  bool started_once_ = false;
};
