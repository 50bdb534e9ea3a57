/*
 * Describes the device components to the engine's type registry: each type gets a name, then its
 * fields, computed properties and callable methods. The strings are separate from the C++
 * identifiers, so renaming a member leaves its registered name unchanged. Several registered
 * fields are working state that the component fills in itself at awake or start, so a value put
 * there earlier does not last.
 */
#include "device/register_types.hpp"

#include "device/auto_scale_rect.hpp"
#include "device/camera_ratio_fit.hpp"
#include "device/center_position.hpp"
#include "device/letter_box_anchor.hpp"
#include "device/permission_item.hpp"
#include "device/request_permission.hpp"
#include "device/screen_scale.hpp"
#include "device/screen_shot.hpp"
#include "device/scroll_contents_height_controll.hpp"
#include "device/scroll_contents_width_controll.hpp"
#include "device/scroll_dpi_patch.hpp"
#include "engine/core/registry.hpp"

namespace {

// Shared by the two scale components, which offer the same five getters but compute them
// differently. T needs only those getters; no common base class is required.
template <class T>
void add_scale_properties(engine::TypeBuilder<T>& t) {
  // The values are derived from the current screen on each read, so there is nothing to store and
  // the setters ignore what they are given. The same holds for the other getters that depend on
  // the screen.
  t.template property<bool>("IsIPhoneX", [](T& c) { return c.IsIPhoneX(); }, [](T&, bool) {});
  t.template property<float>("DeviceScreenAspect", [](T& c) { return c.DeviceScreenAspect(); }, [](T&, float) {});
  t.template property<bool>("IsPotilate", [](T& c) { return c.IsPotilate(); }, [](T&, bool) {});
  t.template property<float>("TargetAspect", [](T& c) { return c.TargetAspect(); }, [](T&, float) {});
  t.template property<float>("CaclScaleRatio", [](T& c) { return c.CaclScaleRatio(); }, [](T&, float) {});
}

}  // namespace

namespace device {

void register_types(engine::TypeRegistry& registry) {
  registry.add<PermissionItem>("PermissionItem")
      .field("m_IconImage", &PermissionItem::m_IconImage)
      .field("m_Content", &PermissionItem::m_Content);

  // The builder is kept in a variable so that the fields, the typed property and the methods can
  // be added in separate statements.
  auto rp = registry.add<RequestPermission>("RequestPermission");
  // awake replaces mPermissionType, m_TitleText and m_ContentText with the Android lists and sets
  // first_Check to true, so set the _Android fields to change what is asked. m_IsCheckOneAsk is
  // left out because awake builds it from the list's length.
  rp.field("mPermissionAskType", &RequestPermission::mPermissionAskType)
      .field("LandscapePopup", &RequestPermission::LandscapePopup)
      .field("PortraitPopup", &RequestPermission::PortraitPopup)
      .field("LandscapeHowToContents", &RequestPermission::LandscapeHowToContents)
      .field("PortraitHowToContents", &RequestPermission::PortraitHowToContents)
      .field("_AndroidPermissionType", &RequestPermission::_AndroidPermissionType)
      .field("_AndroidTitleText", &RequestPermission::_AndroidTitleText)
      .field("_AndroidContentText", &RequestPermission::_AndroidContentText)
      .field("_IosPermissionType", &RequestPermission::_IosPermissionType)
      .field("_IosTitleText", &RequestPermission::_IosTitleText)
      .field("_IosContentText", &RequestPermission::_IosContentText)
      .field("mPermissionType", &RequestPermission::mPermissionType)
      .field("m_TitleText", &RequestPermission::m_TitleText)
      .field("m_ContentText", &RequestPermission::m_ContentText)
      .field("m_LandscapeItems", &RequestPermission::m_LandscapeItems)
      .field("m_PortraitItems", &RequestPermission::m_PortraitItems)
      .field("m_IconSprite", &RequestPermission::m_IconSprite)
      .field("wantedPermissions_Count", &RequestPermission::wantedPermissions_Count)
      .field("first_Check", &RequestPermission::first_Check)
      .field("on_PermissionSetting", &RequestPermission::on_PermissionSetting);
  // Built from mPermissionType on each read, hence the setter that does nothing. To change the
  // result, change the type list.
  rp.property<std::vector<std::string>>(
      "WantedPermissions", [](RequestPermission& c) { return c.WantedPermissions(); },
      [](RequestPermission&, std::vector<std::string>) {});
  // On_Check_Button restarts the asking from the first permission, while Close_MNPopup skips one
  // and goes on; they are not interchangeable as button targets.
  rp.method("On_Check_Button", &RequestPermission::On_Check_Button)
      .method("PermissionSetting", &RequestPermission::PermissionSetting)
      .method("Close_MNPopup", &RequestPermission::Close_MNPopup)
      .method("CallPermission", &RequestPermission::CallPermission)
      .method("RequestPermission_Check", &RequestPermission::RequestPermission_Check)
      .method("NextStage", &RequestPermission::NextStage)
      .method("OnApplicationFocus", &RequestPermission::OnApplicationFocus);

  registry.add<ScreenShot>("ScreenShot")
      .field("obj_Camera", &ScreenShot::obj_Camera)
      .field("m_DefaultPath", &ScreenShot::m_DefaultPath)
      .field("m_AppName", &ScreenShot::m_AppName)
      .field("myFolderLocation", &ScreenShot::myFolderLocation)
      .field("resWidth", &ScreenShot::resWidth)
      .field("resHeight", &ScreenShot::resHeight)
      .method("ClickScreenShot", &ScreenShot::ClickScreenShot)
      .method("Reset", &ScreenShot::Reset)
      .method("ScreenShot_Close", &ScreenShot::ScreenShot_Close);

  // orijinVec is measured again in awake from masterVec and the object's position, so masterVec is
  // the one to adjust.
  registry.add<CenterPosition>("CenterPosition")
      .field("cam", &CenterPosition::cam)
      .field("masterVec", &CenterPosition::masterVec)
      .field("orijinVec", &CenterPosition::orijinVec);
  // The three variants derive from CenterPosition and differ only in overridden functions. They
  // name it as the second argument instead of listing its fields again.
  registry.add<CenterPosition_Collider>("CenterPosition_Collider", "CenterPosition");
  registry.add<CenterPosition_Sprite>("CenterPosition_Sprite", "CenterPosition");
  registry.add<CenterPosition_Particle>("CenterPosition_Particle", "CenterPosition");

  auto cps = registry.add<CenterPosition_Scale>("CenterPosition_Scale");
  // Only objScaleUp is an input here; awake fills the other two from the object's parent and the
  // device.
  cps.field("objScaleUp", &CenterPosition_Scale::objScaleUp)
      .field("objSceneParent", &CenterPosition_Scale::objSceneParent)
      .field("screenOrientation", &CenterPosition_Scale::screenOrientation);
  // For this type DeviceScreenAspect is short side over long side: 1125x2436 reads as about 0.46.
  add_scale_properties(cps);
  auto ps = registry.add<PermissionScale>("PermissionScale");
  // Both fields are filled in start, so they hold nothing useful before it has run.
  ps.field("objSceneParent", &PermissionScale::objSceneParent)
      .field("screenOrientation", &PermissionScale::screenOrientation);
  // Here the same property name means long side over short side: 1125x2436 reads as about 2.17.
  add_scale_properties(ps);

  // start attaches once. After a change of _Direction or of the screen size, Attach has to be
  // called again.
  registry.add<LetterBoxAnchor>("LetterBoxAnchor").field("_Direction", &LetterBoxAnchor::_Direction)
      .method("Attach", &LetterBoxAnchor::Attach);
  // start sizes the rectangle once, so a later change of camera or view size needs another
  // UpdateScale.
  registry.add<AutoScaleRect>("AutoScaleRect").field("targetCamera", &AutoScaleRect::targetCamera)
      .method("UpdateScale", &AutoScaleRect::UpdateScale);
  // Changing the two aspect fields does not refit by itself: late_update compares only the screen
  // size. heightAspect must not be zero, since the ratio divides by it.
  registry.add<CameraControllAspect>("CameraControllAspect")
      .field("camera", &CameraControllAspect::camera)
      .field("widthAspect", &CameraControllAspect::widthAspect)
      .field("heightAspect", &CameraControllAspect::heightAspect);
  // dragThresholdCM is converted to pixels only when SetDragThreshold runs, so a changed length
  // needs another call.
  registry.add<ScrollDPI_Patch>("ScrollDPI_Patch")
      .field("eventSystem", &ScrollDPI_Patch::eventSystem)
      .field("dragThresholdCM", &ScrollDPI_Patch::dragThresholdCM)
      .method("SetDragThreshold", &ScrollDPI_Patch::SetDragThreshold);
  registry.add<ScrollContentsHeight_Controll>("ScrollContentsHeight_Controll").field("rt", &ScrollContentsHeight_Controll::rt);
  registry.add<ScrollContentsWidth_Controll>("ScrollContentsWidth_Controll").field("rt", &ScrollContentsWidth_Controll::rt);
}

}  // namespace device
