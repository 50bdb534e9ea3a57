/*
 * Registers the component types used by the shell's scenes, one static register_type call per
 * class. The registration of every module may run more than once in a process, as the registration
 * test does, so each call here has to leave the same types behind when it is repeated.
 */
#include "shell/shell_types.hpp"

#include "shell/back_popup_controll.hpp"
#include "shell/contents_delete_controll.hpp"
#include "shell/dupge_message.hpp"
#include "shell/enter_load_page.hpp"
#include "shell/gallery_controller.hpp"
#include "shell/home_object_manager.hpp"
#include "shell/main_object_manager.hpp"
#include "shell/main_page.hpp"
#include "shell/parents_controller.hpp"
#include "shell/sound_toggle_setting.hpp"
#include "shell/swipe_area.hpp"
#include "shell/ui_btn_controll.hpp"

namespace shell {

void register_types() {
  vemo_b_mat_home_ObjectManager::register_type();
  EnterLoadPage::register_type();
  UIBtn_Controll::register_type();
  BackPopup_Controll::register_type();
  DupgeMessage::register_type();
  SoundToggleSetting::register_type();
  vemo_b_mat_Main_ObjectManager::register_type();
  vemo_b_mat_Main_p01::register_type();
  ContentsDeleteControll::register_type();
  Gallery_Controller::register_type();
  SwipeArea::register_type();
  Parents_Controller::register_type();
}

}  // namespace shell
