/*
 * Drives RequestPermission in a scene built by hand, under permission policies that grant, deny or
 * deny for good. The fixture makes a landscape and a portrait popup, wires them into the component
 * and runs two frames; the tests then press its buttons by calling its methods. They check which
 * popup and rows show, which permissions are asked for and how often, and whether the app moves on
 * to the start scene, stays, or quits. References to the popup parts are kept in the fixture and
 * replaced whenever the scene is built again.
 */
#include <gtest/gtest.h>

#include "device/permission_item.hpp"
#include "device/request_permission.hpp"
#include "engine/device/device.hpp"
#include "engine/render/render_system.hpp"
#include "engine/store/store.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/core/app_harness.hpp"

using test_support::AppHarness;

namespace {

const std::string kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

// References into the scene, not owners: the objects are kept alive by their parents.
struct PopupParts {
  engine::Ref<engine::Object> popup, page0, page1;
  std::vector<engine::Ref<PermissionItem>> items;
};

// A popup with two content pages and `rows` explanation rows (icon image and text).
PopupParts make_popup(engine::Object& parent, const char* name, std::size_t rows) {
  auto popup = engine::Object::create(name);
  popup->set_active(false);
  popup->set_parent(&parent);
  PopupParts parts;
  parts.popup = popup->ref();
  for (const char* page : {"Page0", "Page1"}) {
    auto p = engine::Object::create(page);
    // The fifth character is the page number, so Page1 starts active and Page0 inactive. That is
    // the reverse of what the opened popup must show, so the test sees that the component really
    // switched them.
    p->set_active(page[4] == '1');
    p->set_parent(popup.get());
    (page[4] == '0' ? parts.page0 : parts.page1) = p->ref();
  }
  for (std::size_t i = 0; i < rows; ++i) {
    auto row = engine::Object::create("Item" + std::to_string(i));
    // Rows start hidden, so a visible row proves that the component turned it on.
    row->set_active(false);
    row->set_parent(popup.get());
    auto* item = row->add_component<PermissionItem>();
    auto icon = engine::Object::create("Icon");
    icon->set_parent(row.get());
    item->m_IconImage = engine::Ref<engine::ui::Image>(icon->add_component<engine::ui::Image>());
    auto text = engine::Object::create("Text");
    text->set_parent(row.get());
    item->m_Content = engine::Ref<engine::ui::Text>(text->add_component<engine::ui::Text>());
    parts.items.push_back(engine::Ref<PermissionItem>(item));
  }
  return parts;
}

class PermissionTest : public ::testing::Test {
 protected:
  PermissionTest() : app(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  // The defaults give a landscape screen that wants one permission; a height above the width
  // selects the portrait popup.
  void launch(const std::string& policy, PermissionAskType ask, std::vector<PermissionType> wanted = {PermissionType::Write},
              int width = 1920, int height = 1080) {
    engine::Config c;
    c.offline = true;
    c.permissions = policy;
    c.screen_width = width;
    c.screen_height = height;
    app.launch(c, [this, ask, wanted](engine::SceneManager& scenes) {
      scenes.add("vemo_b_kor_Permission", [this, ask, wanted] {
        auto root = engine::Object::create("Permission");
        auto* rp = root->add_component<RequestPermission>();
        rp->mPermissionAskType = ask;
        rp->_AndroidPermissionType = wanted;
        // Titles and contents are matched to the wanted permissions by index, so both lists need
        // one text per permission.
        for (std::size_t i = 0; i < wanted.size(); ++i) {
          rp->_AndroidTitleText.push_back("저장" + std::to_string(i));
          rp->_AndroidContentText.push_back("사진을 저장합니다");
        }
        for (int i = 0; i < 5; ++i) {
          auto s = std::make_shared<engine::render::Sprite>();
          s->path = "icon" + std::to_string(i);
          rp->m_IconSprite.push_back(s);
        }
        // One row per wanted permission, in both popups. The parts are stored in the fixture so
        // that a test can look at them after the launch.
        landscape = make_popup(*root, "LandscapePopup", wanted.size());
        portrait = make_popup(*root, "PortraitPopup", wanted.size());
        rp->LandscapePopup = landscape.popup;
        rp->PortraitPopup = portrait.popup;
        rp->LandscapeHowToContents = {landscape.page0, landscape.page1};
        rp->PortraitHowToContents = {portrait.page0, portrait.page1};
        rp->m_LandscapeItems = landscape.items;
        rp->m_PortraitItems = portrait.items;
        return std::vector<std::shared_ptr<engine::Object>>{root};
      });
      scenes.add("vemo_b_kor_Start", [] { return test_support::marker_scene("vemo_b_kor_Start"); });
      scenes.load(0);
    });
    app.step(2);
  }
  // Looked up afresh on each use, because a new launch builds a new component. It belongs to the
  // permission scene, so tests call it while that scene is up.
  RequestPermission* rp() { return app.runtime().find_component<RequestPermission>(true); }
  bool reached_start() {
    return app.run_until([&] { return app.scene() == "vemo_b_kor_Start"; }, 30);
  }

  AppHarness app;
  PopupParts landscape, portrait;
};

TEST_F(PermissionTest, AllGrantedGoesOnAtOnceWithoutPopup) {
  launch("grant", PermissionAskType::Unlimite);
  // launch() has run just two frames, so the start scene is reached with no wait for the player.
  EXPECT_EQ(app.scene(), "vemo_b_kor_Start");
  EXPECT_TRUE(app.logged("모든 퍼미션 확인 완료..."));
  EXPECT_FALSE(app.logged("권한이 없습니다"));
  EXPECT_TRUE(engine::device::permission_requests().empty());
}

TEST_F(PermissionTest, LandscapePopupShowsOneRowPerPermissionAndPageZero) {
  launch("deny", PermissionAskType::OneMoreAsk, {PermissionType::Write, PermissionType::Camera});
  EXPECT_EQ(app.scene(), "vemo_b_kor_Permission");
  EXPECT_TRUE(app.logged("screen : LandscapeLeft"));
  ASSERT_TRUE(landscape.popup);
  EXPECT_TRUE(landscape.popup->active_self());
  EXPECT_FALSE(portrait.popup->active_self());
  EXPECT_TRUE(landscape.page0->active_self());
  EXPECT_FALSE(landscape.page1->active_self());
  for (std::size_t j = 0; j < 2; ++j) {
    EXPECT_TRUE(landscape.items[j]->object()->active_self());
    EXPECT_EQ(landscape.items[j]->m_Content->text, "<b>저장" + std::to_string(j) + "</b> : 사진을 저장합니다");
  }
  EXPECT_EQ(landscape.items[0]->m_IconImage->sprite->path, "icon0");
  EXPECT_EQ(landscape.items[1]->m_IconImage->sprite->path, "icon1");
  EXPECT_EQ(rp()->WantedPermissions(), (std::vector<std::string>{kWrite, "android.permission.CAMERA"}));

  // The popup is hidden by hand first; if CallPermission showed it a second time, the next check
  // would find it active.
  landscape.popup->set_active(false);
  rp()->CallPermission();  // the start-up popup shows only once
  EXPECT_FALSE(landscape.popup->active_self());
}

TEST_F(PermissionTest, PortraitScreenUsesThePortraitPopup) {
  launch("deny", PermissionAskType::OneMoreAsk, {PermissionType::Write}, 1080, 1920);
  EXPECT_TRUE(app.logged("screen : Portrait"));
  EXPECT_TRUE(portrait.popup->active_self());
  EXPECT_FALSE(landscape.popup->active_self());
}

TEST_F(PermissionTest, OneMoreAskGoesOnAfterTheSecondRefusal) {
  launch("deny", PermissionAskType::OneMoreAsk);
  rp()->On_Check_Button();
  ASSERT_TRUE(reached_start());
  // Asked, refused, asked again through the system prompt and the service, refused: on.
  EXPECT_EQ(engine::device::permission_requests(), (std::vector<std::string>{kWrite, kWrite, kWrite}));
  EXPECT_TRUE(app.logged("권한 체크 버튼"));
}

TEST_F(PermissionTest, UnlimiteKeepsAskingUntilGranted) {
  launch("deny", PermissionAskType::Unlimite);
  rp()->On_Check_Button();
  app.step(10);
  EXPECT_EQ(app.scene(), "vemo_b_kor_Permission");
  // Ten frames bring at least ten requests, so a refusal is followed by a new request without
  // another button press.
  EXPECT_GE(engine::device::permission_requests().size(), 10u);
  // The policy changes while the app is running, and the next round of asking picks it up.
  engine::device::set_permission_policy(engine::device::PermissionPolicy::grant);
  EXPECT_TRUE(reached_start());
}

TEST_F(PermissionTest, DeniedForGoodShowsTheQuitDialog) {
  // The app is launched again for each way out, since the first one ends in a quit request.
  for (bool press : {true, false}) {
    SCOPED_TRACE(press ? "종료 pressed" : "dismissed");
    launch("deny-forever", PermissionAskType::OneMoreAsk);
    rp()->On_Check_Button();
    app.step();
    const auto* d = engine::device::current_dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title, "앱 권한 허용을 거절하셨습니다.");
    EXPECT_EQ(d->message, "'거부 및 다시묻지 않음'을 체크후셨을 경우\n[앱정보] - [권한]에서 권한을 허용할 수 있습니다.");
    ASSERT_EQ(d->buttons.size(), 1u);
    EXPECT_EQ(d->buttons[0].text, "종료");
    EXPECT_FALSE(engine::device::quit_requested());
    if (press) {
      engine::device::press_dialog_button("종료");
    } else {
      engine::device::dismiss_dialog();
    }
    EXPECT_TRUE(engine::device::quit_requested());
    // Quitting does not pass through the start scene, whichever way the dialog was closed.
    EXPECT_EQ(app.scene(), "vemo_b_kor_Permission");
  }
}

TEST_F(PermissionTest, SkipAndSettingsPageReRunTheCheck) {
  launch("deny", PermissionAskType::OneMoreAsk, {PermissionType::Write, PermissionType::Mic});
  // The counter is the position in the wanted list. Set to 0 it stands on Write, and closing the
  // popup moves on to position 1, Mic, which is why RECORD_AUDIO is the single request.
  rp()->wantedPermissions_Count = 0;
  rp()->Close_MNPopup();  // skip the first; the second is asked
  EXPECT_EQ(engine::device::permission_requests(), std::vector<std::string>{"android.permission.RECORD_AUDIO"});
  rp()->PermissionSetting();
  EXPECT_TRUE(rp()->on_PermissionSetting);
  engine::device::set_permission_policy(engine::device::PermissionPolicy::grant);
  engine::device::notify_focus(true);  // gaining the focus changes nothing
  EXPECT_TRUE(rp()->on_PermissionSetting);
  // Losing the focus is what clears the flag and runs the check again, and the policy granted
  // above then lets it through.
  engine::device::notify_focus(false);
  EXPECT_FALSE(rp()->on_PermissionSetting);
  EXPECT_TRUE(reached_start());
}

TEST_F(PermissionTest, PermissionSaveKeyIsCreatedOnlyWhenMissing) {
  launch("grant", PermissionAskType::Unlimite);
  // A second store object reads the file itself, which shows that the key was written to disk and
  // is not just held in memory.
  EXPECT_EQ(engine::store::PreferenceStore(app.data_dir() / engine::store::kPreferencesFile).get("IsPermissionSave"), "F");
  engine::store::preferences().set("IsPermissionSave", "True");
  // Flushed before the next launch so that the changed value is on disk; a launch that reset the
  // key would bring back "F".
  engine::store::preferences().flush();
  launch("grant", PermissionAskType::Unlimite);
  EXPECT_EQ(engine::store::preferences().get("IsPermissionSave"), "True");
  EXPECT_TRUE(app.logged("IsPermissionSave : True"));
}

TEST(PermissionNames, TypesOutsideTheTableHaveNoName) {
  EXPECT_EQ(RequestPermission::AndroidPermissionName(PermissionType::Bluetooth), "android.permission.BLUETOOTH");
  EXPECT_EQ(RequestPermission::AndroidPermissionName(PermissionType::Location), "android.permission.ACCESS_FINE_LOCATION");
  // A value with no entry gives an empty name, so callers can tell it from a real permission.
  EXPECT_EQ(RequestPermission::AndroidPermissionName(static_cast<PermissionType>(9)), "");
}

}  // namespace
