/*
 * Loads the permission and start scenes from the data in assets/ into a running app and drives
 * them as a player would, with button calls and key events. The fixture registers the component
 * types, starts the app offline with a chosen permission answer and hands the scenes to the scene
 * manager; the tests then step frames and read the live components. One test follows a refused
 * permission as far as the quit popup, the other follows a granted one to the intro.
 */
#include <gtest/gtest.h>

#include "core/data_manager.hpp"
#include "audio/register_types.hpp"
#include "core/register_types.hpp"
#include "device/register_types.hpp"
#include "device/request_permission.hpp"
#include "engine/automation/server.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/device/device.hpp"
#include "engine/input/input.hpp"
#include "engine/input/register_types.hpp"
#include "engine/render/register_types.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/register_types.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "shell/back_popup_controll.hpp"
#include "shell/register_types.hpp"
#include "tests/core/app_harness.hpp"

using test_support::AppHarness;

namespace {

void register_app_types() {
  auto& registry = engine::TypeRegistry::global();
  engine::render::register_types(registry);
  engine::input::register_types(registry);
  engine::ui::register_types(registry);
  audio::register_types(registry);
  core::register_types(registry);
  device::register_types(registry);
  shell::register_types(registry);
}

// The two first scenes from the scene data in assets/, the intro as a stand-in.
class SceneDataTest : public ::testing::Test {
 protected:
  SceneDataTest() : app(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  void launch(const std::string& permissions) {
    // Registered before app.launch, so the types are in the global registry by the time the scene
    // data is turned into objects.
    register_app_types();
    engine::Config c;
    c.offline = true;
    c.permissions = permissions;
    app.launch(c, [](engine::SceneManager& scenes) {
      auto& res = engine::Runtime::current().resources();
      res.set_root(std::string(TOBARIN_SOURCE_DIR) + "/assets");
      // Art is built from text sources by the content build; any named sprite stands in here.
      res.set_loader<engine::render::Sprite>([](engine::Resources&, const std::string& path) {
        // A sprite that carries just its path is enough here, since the test compares paths such
        // as Art/Permission/icon_write.png.
        auto s = std::make_shared<engine::render::Sprite>();
        s->path = path;
        return s;
      });
      scenes.add("vemo_b_kor_Permission", engine::scene_from_resource("scenes/vemo_b_kor_Permission"));
      scenes.add("vemo_b_kor_Start", engine::scene_from_resource("scenes/vemo_b_kor_Start"));
      scenes.add("vemo_b_kor_Intro", [] { return test_support::marker_scene("vemo_b_kor_Intro"); });
      scenes.load(0);
    });
  }
  // Sends a call command with no arguments through the automation line handler and returns the
  // parsed reply, whose "ok" field tells whether the call went through.
  engine::Json call(const std::string& path, const std::string& component, const std::string& method) {
    return engine::Json::parse(engine::automation::handle_line(
        app.runtime(), engine::Json{{"cmd", "call"}, {"path", path}, {"component", component}, {"method", method}, {"args", engine::Json::array()}}.dump()));
  }

  AppHarness app;
};

TEST_F(SceneDataTest, PermissionSceneAsksOnceMoreThenStartSceneRunsOffline) {
  launch("deny");
  app.step(2);
  ASSERT_EQ(app.scene(), "vemo_b_kor_Permission");
  // rp points into the permission scene, so everything read through it comes before the button
  // press that leads away from that scene.
  auto* rp = app.runtime().find_component<RequestPermission>();
  ASSERT_NE(rp, nullptr);
  EXPECT_EQ(rp->mPermissionAskType, PermissionAskType::OneMoreAsk);
  EXPECT_EQ(rp->WantedPermissions(), std::vector<std::string>{"android.permission.WRITE_EXTERNAL_STORAGE"});
  ASSERT_TRUE(rp->LandscapePopup);
  EXPECT_TRUE(rp->LandscapePopup->active_self());
  ASSERT_EQ(rp->m_LandscapeItems.size(), 1u);
  EXPECT_EQ(rp->m_LandscapeItems[0]->m_Content->text, "<b>사진 저장</b> : 색칠한 그림을 사진첩에 저장할 때 필요해요.");
  EXPECT_EQ(rp->m_LandscapeItems[0]->m_IconImage->sprite->path, "Art/Permission/icon_write.png");
  auto* es = app.runtime().find_component<engine::ui::EventSystem>();
  ASSERT_NE(es, nullptr);
  // Half a centimetre in pixels, cut to a whole number: at 160 dpi, 0.5 * 160 / 2.54 = 31.49 gives
  // 31.
  EXPECT_EQ(es->pixel_drag_threshold, static_cast<int>(0.5f * engine::device::screen_dpi() / 2.54f));

  EXPECT_TRUE(call("LandscapePopup/Panel/Contents_0/Check_Btn", "Button", "Press")["ok"]);
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Intro"; }, 60));
  ASSERT_TRUE(DataManager::current);
  auto& dm = *DataManager::current;
  ASSERT_TRUE(dm.BackPopup);
  ASSERT_TRUE(dm.DupgePopup);
  EXPECT_TRUE(app.logged("sssBackCanvas"));
  EXPECT_EQ(dm.marketURL, "market://details?id=com.tobarin.hangul");
  EXPECT_TRUE(dm.DupgePopup->active_self());  // the intro hides it

  engine::input::push_key(engine::input::Key::back, true);
  app.step();
  EXPECT_TRUE(dm.BackPopup->active_self());
  EXPECT_TRUE(call("DataManager/BackCanvas/Panel/No_Btn", "Button", "Press")["ok"]);
  EXPECT_FALSE(dm.BackPopup->active_self());
  EXPECT_FALSE(DataManager::isBack);

  // The key is released and a frame run before back is pressed again, so the second press arrives
  // as a new one and not as a key still held down.
  engine::input::push_key(engine::input::Key::back, false);
  app.step();
  engine::input::push_key(engine::input::Key::back, true);
  app.step();
  EXPECT_TRUE(call("DataManager/BackCanvas/Panel/Yes_Btn", "Button", "Press")["ok"]);
  EXPECT_TRUE(engine::device::quit_requested());
}

TEST_F(SceneDataTest, GrantedPermissionGoesStraightToTheStartScene) {
  launch("grant");
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Intro"; }, 30));
  // With the permission granted from the start, the line about a missing permission must not
  // appear at any point on the way.
  EXPECT_FALSE(app.logged("권한이 없습니다"));
}

}  // namespace
