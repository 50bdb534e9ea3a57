/*
 * Walks the wanted permissions one at a time and loads the next scene once the walk is over. awake
 * prepares the working lists, then CallPermission either moves on at once or shows the popup that
 * fits the screen's shape. The check button starts RequestPermission_Check, which asks for the
 * permission at wantedPermissions_Count and is called again from the answer callbacks until
 * everything is granted or, in OneMoreAsk mode, the list is used up. The callbacks can outlive the
 * component, so they hold a Ref and test it first.
 */
#include "device/request_permission.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/dialogs.hpp"
#include "engine/device/permissions.hpp"
#include "engine/device/services.hpp"
#include "engine/store/store.hpp"

std::string RequestPermission::AndroidPermissionName(PermissionType type) {
  switch (type) {
    case PermissionType::Write: return "android.permission.WRITE_EXTERNAL_STORAGE";
    case PermissionType::Camera: return "android.permission.CAMERA";
    case PermissionType::Location: return "android.permission.ACCESS_FINE_LOCATION";
    case PermissionType::Mic: return "android.permission.RECORD_AUDIO";
    case PermissionType::Bluetooth: return "android.permission.BLUETOOTH";
  }
  return {};
}

std::vector<std::string> RequestPermission::WantedPermissions() const {
  std::vector<std::string> names;
  // An unknown type still adds its empty name, so positions here match those in mPermissionType
  // and m_IsCheckOneAsk.
  for (PermissionType t : mPermissionType) names.push_back(AndroidPermissionName(t));
  return names;
}

void RequestPermission::awake() {
  auto& prefs = engine::store::preferences();
  // Seeds the key on the first launch, so the read below finds a value.
  if (!prefs.has("IsPermissionSave")) {
    prefs.set("IsPermissionSave", "F");
    prefs.flush();
  }
  engine::log::info("IsPermissionSave : " + prefs.get("IsPermissionSave"));
  mPermissionType = _AndroidPermissionType;
  m_TitleText = _AndroidTitleText;
  m_ContentText = _AndroidContentText;
  // One flag per wanted permission, set at its first denial. The other mode never reads them.
  if (mPermissionAskType == PermissionAskType::OneMoreAsk) m_IsCheckOneAsk.assign(mPermissionType.size(), false);
  first_Check = true;
  focus_listener_ = engine::device::add_focus_listener(
      [self = engine::Ref<RequestPermission>(this)](bool has_focus) {
        if (self) self->OnApplicationFocus(has_focus);
      });
}

void RequestPermission::on_destroy() { engine::device::remove_focus_listener(focus_listener_); }

void RequestPermission::CallPermission() {
  // An empty list leaves this true, so a scene that wants nothing goes straight on.
  bool all = true;
  for (const auto& name : WantedPermissions()) all = all && engine::device::has_permission(name);
  if (all) {
    engine::log::info("모든 퍼미션 확인 완료...");
    if (first_Check) {
      first_Check = false;
      NextStage();
    }
    return;
  }
  engine::log::info("권한이 없습니다, 권한 승인을 해주세요");
  // Makes the popup appear once, however often this is called.
  if (first_Check) {
    first_Check = false;
    ShowPopup();
  }
}

void RequestPermission::ShowPopup() {
  engine::log::info("screen : " + engine::device::screen_orientation());
  // A square screen counts as portrait.
  const bool landscape = engine::device::screen_width() > engine::device::screen_height();
  auto& popup = landscape ? LandscapePopup : PortraitPopup;
  auto& items = landscape ? m_LandscapeItems : m_PortraitItems;
  auto& contents = landscape ? LandscapeHowToContents : PortraitHowToContents;
  // Stops at the shorter list; surplus rows keep the active state they had.
  for (std::size_t j = 0; j < mPermissionType.size() && j < items.size(); ++j) {
    if (!items[j]) continue;
    // Icons are picked by type, texts by row: Mic in row 0 takes m_IconSprite[3] but
    // m_TitleText[0].
    const auto icon_index = static_cast<std::size_t>(mPermissionType[j]);
    auto icon = icon_index < m_IconSprite.size() ? m_IconSprite[icon_index] : nullptr;
    const std::string title = j < m_TitleText.size() ? m_TitleText[j] : std::string();
    const std::string content = j < m_ContentText.size() ? m_ContentText[j] : std::string();
    items[j]->Setting(icon, "<b>" + title + "</b> : " + content);
    items[j]->object()->set_active(true);
  }
  if (contents.size() > 0 && contents[0]) contents[0]->set_active(true);
  if (contents.size() > 1 && contents[1]) contents[1]->set_active(false);
  if (popup) popup->set_active(true);
}

void RequestPermission::On_Check_Button() {
  engine::log::info("권한 체크 버튼");
  wantedPermissions_Count = 0;
  RequestPermission_Check();
}

// More than a query: when everything is granted it also starts the next scene, so callers must
// stop on true.
bool RequestPermission::WantedPermissionCheck() {
  bool all = true;
  for (const auto& name : WantedPermissions()) all = all && engine::device::has_permission(name);
  if (all) {
    engine::log::info("모든 퍼미션 확인 완료..");
    NextStage();
    return true;
  }
  engine::log::info("권한이 없습니다, 권한 승인을 해주세요");
  return false;
}

// With three permissions in OneMoreAsk mode and the second refused twice: index 0 is granted,
// index 1 is asked, flagged and asked again, then skipped; index 2 follows, and a count of 3 opens
// the next scene.
void RequestPermission::RequestPermission_Check() {
  if (WantedPermissionCheck()) return;
  const auto wanted = WantedPermissions();
  const int count = static_cast<int>(wanted.size());
  if (wantedPermissions_Count < count) {
    // Captured by value for the denied callback, as the counter may have moved by the time the
    // answer arrives.
    const std::size_t index = static_cast<std::size_t>(wantedPermissions_Count);
    engine::device::PermissionCallbacks cb;
    auto self = engine::Ref<RequestPermission>(this);
    cb.granted = [self](const std::string&) {
      if (!self) return;
      ++self->wantedPermissions_Count;
      self->RequestPermission_Check();
    };
    cb.denied = [self, index](const std::string& name) {
      if (!self) return;
      if (self->mPermissionAskType == PermissionAskType::OneMoreAsk) {
        if (index < self->m_IsCheckOneAsk.size() && self->m_IsCheckOneAsk[index]) {
          ++self->wantedPermissions_Count;  // asked twice: go on without it
          self->RequestPermission_Check();
          return;
        }
        if (index < self->m_IsCheckOneAsk.size()) self->m_IsCheckOneAsk[index] = true;
      }
      self->AskAgain(name);
    };
    // The counter stays put here: this answer leads to the dialog, not to the next permission.
    cb.denied_forever = [self](const std::string&) {
      if (self) self->ShowDeniedForeverDialog();
    };
    engine::device::request_permission(wanted[index], std::move(cb));
  }
  // Re-reads the counter, which callbacks may have advanced during the request. In Unlimite mode
  // reaching the end is not enough; all must be granted.
  if (wantedPermissions_Count >= count && mPermissionAskType == PermissionAskType::OneMoreAsk) NextStage();
}

void RequestPermission::AskAgain(const std::string& name) {
  engine::device::request_permission_system(name);
  // The counter has not moved, so this asks for the same permission unless everything has been
  // granted meanwhile.
  RequestPermission_Check();
}

void RequestPermission::ShowDeniedForeverDialog() {
  engine::device::Dialog d;
  d.title = "앱 권한 허용을 거절하셨습니다.";
  d.message = "'거부 및 다시묻지 않음'을 체크후셨을 경우\n[앱정보] - [권한]에서 권한을 허용할 수 있습니다.";
  d.buttons.push_back({"종료", [] { engine::device::quit(); }});
  // The only way on is quitting, also when the dialog is dismissed.
  d.on_dismiss = [] { engine::device::quit(); };
  engine::device::show_dialog(std::move(d));
}

void RequestPermission::Close_MNPopup() {
  // Skips the current permission. In Unlimite mode, once past the end nothing is asked until
  // On_Check_Button resets the counter.
  ++wantedPermissions_Count;
  RequestPermission_Check();
}

void RequestPermission::PermissionSetting() {
  on_PermissionSetting = true;
  // The desktop has no per-app settings page; the focus notification re-runs the check.
  engine::log::info("permission settings: android.settings.APPLICATION_DETAILS_SETTINGS");
}

void RequestPermission::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus && on_PermissionSetting) {
    // Cleared before the check, so one visit to the settings causes one re-check.
    on_PermissionSetting = false;
    RequestPermission_Check();
  }
}

void RequestPermission::NextStage() {
  // Several paths can end here for the same answer; the flag keeps the scene from loading twice.
  if (next_stage_started_) return;
  next_stage_started_ = true;
  engine::Runtime::current().scenes().load(1);
}
