/*
 * Answers a tap on the download cover. On Android and iOS an active cover opens a dialog with one
 * button asking to wait; on other platforms the result only goes to the log.
 */
#include "shell/dupge_message.hpp"

#include "core/data_manager.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/device/dialogs.hpp"

void DupgeMessage::DupgeMsg() {
  // An unset cover, or one under an inactive parent, counts as no download running.
  const bool active = download_dupge && download_dupge->active_in_hierarchy();
  const std::string& platform = engine::config().platform;
  const bool device = platform == "android" || platform == "ios";
  if (!device) {
    engine::log::info(active ? "다운로드 완료 시 까지\n.기다려 주기 바랍니다." : "DownLoad중 아님");
    return;
  }
  if (active) {
    engine::device::Dialog dialog;
    dialog.title = DataManager::APP_NAME;
    dialog.message = "다운로드 완료 시 까지\n기다려 주기 바랍니다.";
    dialog.buttons.push_back({"확인", [] { engine::log::info("Ok action callback"); }});
    dialog.on_dismiss = [] { engine::log::info("dismiss listener"); };
    engine::device::show_dialog(std::move(dialog));
    engine::log::info("dubpe");
  }
  engine::log::info(std::string("dube : ") + (active ? "True" : "False"));
}

