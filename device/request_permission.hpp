/*
 * Declares the permission flow together with the lists that drive it. Rows, titles and contents
 * are matched by position in mPermissionType, whereas icons are matched by the type's number. The
 * counter and the flags carry progress from one answer callback to the next.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "device/permission_item.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"

// The numbers index m_IconSprite, so renumbering would show wrong icons.
enum class PermissionType { Write = 0, Camera = 1, Location = 2, Mic = 3, Bluetooth = 4 };
// OneMoreAsk gives up on a permission after its second denial; Unlimite keeps asking.
enum class PermissionAskType { Unlimite = 0, OneMoreAsk = 1 };

// The first scene's permission check: explains the wanted permissions in a popup, asks for
// each missing one and then opens the start scene (build index 1).
class RequestPermission : public engine::Component {
 public:
  PermissionAskType mPermissionAskType = PermissionAskType::Unlimite;
  engine::Ref<engine::Object> LandscapePopup;
  engine::Ref<engine::Object> PortraitPopup;
  std::vector<engine::Ref<engine::Object>> LandscapeHowToContents;
  std::vector<engine::Ref<engine::Object>> PortraitHowToContents;
  std::vector<PermissionType> _AndroidPermissionType;
  std::vector<std::string> _AndroidTitleText;
  std::vector<std::string> _AndroidContentText;
  std::vector<PermissionType> _IosPermissionType;
  std::vector<std::string> _IosTitleText;
  std::vector<std::string> _IosContentText;
  // Working copy, refilled in awake together with the two text lists below.
  std::vector<PermissionType> mPermissionType;
  std::vector<std::string> m_TitleText;
  std::vector<std::string> m_ContentText;
  std::vector<engine::Ref<PermissionItem>> m_LandscapeItems;
  std::vector<engine::Ref<PermissionItem>> m_PortraitItems;
  std::vector<std::shared_ptr<engine::render::Sprite>> m_IconSprite;
  // Index of the permission being asked, not the number granted: skipped ones advance it too.
  int wantedPermissions_Count = 0;
  // True until CallPermission has acted once.
  bool first_Check = true;
  // Armed by PermissionSetting and used up by OnApplicationFocus.
  bool on_PermissionSetting = false;
  std::vector<bool> m_IsCheckOneAsk;

  // The Android names of the wanted permissions (empty for a type outside the table).
  std::vector<std::string> WantedPermissions() const;
  static std::string AndroidPermissionName(PermissionType type);

  void On_Check_Button();
  void PermissionSetting();
  void Close_MNPopup();
  void CallPermission();
  void RequestPermission_Check();
  bool WantedPermissionCheck();
  void NextStage();
  void OnApplicationFocus(bool hasFocus);

 protected:
  void awake() override;
  void start() override { CallPermission(); }
  void on_destroy() override;

 private:
  void ShowPopup();
  void AskAgain(const std::string& name);
  void ShowDeniedForeverDialog();
  bool next_stage_started_ = false;
  // Handle from add_focus_listener, needed to remove the listener in on_destroy.
  int focus_listener_ = 0;
};
