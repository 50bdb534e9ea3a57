/*
 * Loads a small game scene into the shell and works its common controls: the back and home
 * buttons, the sound toggle, the download cover and the quit popup. Taps go through the scene's
 * on_click wiring, while other handlers are called directly, and results are read from the scene,
 * the log, the mixer and the device services. DataManager and the engine settings are shared by
 * all of this, so tests that change static values put them back.
 */
#include "audio/audio_manager.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/config.hpp"
#include "engine/device/dialogs.hpp"
#include "engine/device/services.hpp"
#include "shell_harness.hpp"

namespace {

// The ids tie the scene together: each button calls a method on component 1 and passes itself as
// the argument, and the toggle and cover name their child objects by id. The cover's child starts
// inactive, which the download test relies on.
const char* kGameScene = R"({"objects": [
  {"id": 900, "name": "Sounds", "tag": "AudioList",
   "components": [{"type": "AudioList", "fields": {"audioClip": ["Sound/BtnSnd.wav", "Sound/bgm.wav"]}}]},
  {"id": 901, "name": "Manager", "tag": "ObjectManager", "components": [{"type": "Audio_Controller"}]},
  {"name": "Buttons", "components": [{"type": "UIBtn_Controll", "id": 1}], "children": [
    {"name": "Back_Btn", "components": [{"type": "Button", "id": 2, "fields": {
       "on_click": [{"target": {"ref": 1}, "method": "BackBtnClickFn", "args": [{"ref": 2}]}]}}]},
    {"name": "Home_Btn", "components": [{"type": "Button", "id": 3, "fields": {
       "on_click": [{"target": {"ref": 1}, "method": "HomeBtnClickFn", "args": [{"ref": 3}]}]}}]}]},
  {"name": "Toggle", "components": [{"type": "SoundToggleSetting", "fields": {
     "muteBtn_On": {"ref": 11}, "muteBtn_Off": {"ref": 12}}}],
   "children": [{"id": 11, "name": "On"}, {"id": 12, "name": "Off"}]},
  {"name": "Cover", "components": [{"type": "DupgeMessage", "fields": {"download_dupge": {"ref": 21}}}],
   "children": [{"id": 21, "name": "Dupge", "active": false}]},
  {"name": "Popup", "components": [{"type": "BackPopup_Controll"}]}]})";

class CommonButtons : public ShellTest {
 protected:
  void SetUp() override {
    launch({{"vemo_b_kor_game_03", kGameScene},
            {"vemo_b_kor_Loading", kLoadingScene},
            {"vemo_b_kor_Main", R"({"objects": [{"name": "Shelf_Root"}]})"},
            {"vemo_b_kor_Home", R"({"objects": [{"name": "Home_Root"}]})"}});
    // The scene is loaded straight from the runtime here, so the name is set by hand to match it.
    DataManager::current->nextSceneName = "vemo_b_kor_game_03";
    app.runtime().scenes().load("vemo_b_kor_game_03");
    app.step(2);
  }
  engine::ui::Button* button(const char* name) {
    return find(std::string("Buttons/") + name)->get_component<engine::ui::Button>();
  }
  // Counts the sounds in the manager's list that carry the touch sound's name, so a tap that plays
  // twice shows up as 2.
  std::size_t touch_sounds() {
    std::size_t n = 0;
    for (const auto& s : AudioManager::Main()->sounds)
      if (s->name == "BtnSnd") ++n;
    return n;
  }
};

TEST_F(CommonButtons, BackFromAGameGoesToTheShelfOnceWithOneSound) {
  tap(button("Back_Btn"));
  // The second tap comes before the scene has changed, as with an impatient child; it must add
  // neither a sound nor another load.
  tap(button("Back_Btn"));
  EXPECT_EQ(touch_sounds(), 1u);
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Main"; }, 200));
  EXPECT_TRUE(app.logged("sssss: 03"));
  EXPECT_EQ(DataManager::current->nextSceneName, "vemo_b_kor_Main");
}

TEST_F(CommonButtons, HomeGoesHomeAndGetsItsButtonBack) {
  // Held as a Ref and not a raw pointer, so that after the wait the test can tell whether the
  // button still exists before using it.
  engine::Ref<engine::ui::Button> home(button("Home_Btn"));
  tap(home.get());
  EXPECT_FALSE(home->is_interactable());
  ASSERT_TRUE(app.run_until([&] { return app.logged("Go Home"); }, 30));
  ASSERT_TRUE(home);
  // The button is free again once "Go Home" is logged, before the Home scene has replaced this
  // one.
  EXPECT_TRUE(home->is_interactable());
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Home"; }, 200));
}

TEST_F(CommonButtons, BackTargetFollowsTheFourthPartOfTheName) {
  auto* c = find("Buttons")->get_component<UIBtn_Controll>();
  // Split at the underscores, the fourth part is "game", "Video" or "Home"; the first two lead
  // back to the shelf and Home does not. The last two names have no fourth part and must be left
  // alone.
  const std::pair<const char*, bool> cases[] = {
      {"vemo_b_kor_game_07", true}, {"vemo_b_kor_Video", true}, {"vemo_b_kor_Home", false},
      {"vemo_b_kor", false},        {"", false},
  };
  for (const auto& [name, loads] : cases) {
    // The flag is static and a call that loads sets it, so it is cleared before each case and
    // again after, or the next case or test would start with it set.
    DataManager::isDupge = false;
    DataManager::current->nextSceneName = "unchanged";
    c->BackSceneFindFn(name);
    EXPECT_EQ(DataManager::isDupge, loads) << name;
    EXPECT_EQ(DataManager::current->nextSceneName, loads ? "vemo_b_kor_Main" : "unchanged") << name;
    DataManager::isDupge = false;
  }
}

TEST_F(CommonButtons, SoundToggleStoresMuteAndTheNextLaunchStartsMuted) {
  auto* toggle = find("Toggle")->get_component<SoundToggleSetting>();
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(find("Toggle/On")->active_self());
  toggle->SoundToggleChangedHandler();
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(find("Toggle/On")->active_self());
  EXPECT_TRUE(find("Toggle/Off")->active_self());
  EXPECT_FLOAT_EQ(engine::audio::mixer().master_volume(), 0.0f);
  app.step();

  SetUp();  // a second launch on the same data folder
  // Looked up again, because the earlier pointer belongs to the scene of the first launch.
  toggle = find("Toggle")->get_component<SoundToggleSetting>();
  EXPECT_FALSE(toggle->isOn);
  EXPECT_TRUE(find("Toggle/Off")->active_self());
  toggle->SoundToggleChangedHandler();
  EXPECT_TRUE(toggle->isOn);
  // Switching the sound back on must clear the stored mute too, or the next launch would start
  // silent.
  EXPECT_FALSE(DataManager::current->LoadIsMute_PP());
}

// The "sound = off" setting keeps everything silent whatever the toggle says.
TEST_F(CommonButtons, TheSoundSettingOffSilencesEvenWithTheToggleOn) {
  EXPECT_TRUE(find("Toggle")->get_component<SoundToggleSetting>()->isOn);
  app.step();
  EXPECT_FLOAT_EQ(engine::audio::mixer().master_volume(), 1.0f);
  engine::config().sound = false;
  // The setting reaches the mixer on a step, not at the moment it is changed.
  app.step();
  EXPECT_FLOAT_EQ(engine::audio::mixer().master_volume(), 0.0f);
  // The configuration is global and would otherwise leave later tests silent.
  engine::config().sound = true;
}

TEST_F(CommonButtons, DownloadCoverAsksToWaitOnlyWhileShown) {
  auto* msg = find("Cover")->get_component<DupgeMessage>();
  msg->DupgeMsg();
  EXPECT_FALSE(engine::device::dialog_shown());
  EXPECT_TRUE(app.logged("dube : False"));
  // Whether the message appears depends only on this object being active, so the same call now
  // opens the dialog.
  find("Cover/Dupge")->set_active(true);
  msg->DupgeMsg();
  ASSERT_TRUE(engine::device::dialog_shown());
  EXPECT_EQ(engine::device::current_dialog()->title, "토바린 한글 스마트 앱");
  EXPECT_EQ(engine::device::current_dialog()->message, "다운로드 완료 시 까지\n기다려 주기 바랍니다.");
  // The button is pressed by its label, and the log line after it shows that the dialog's callback
  // ran.
  EXPECT_TRUE(engine::device::press_dialog_button("확인"));
  EXPECT_TRUE(app.logged("Ok action callback"));
  EXPECT_TRUE(app.logged("dube : True"));
}

TEST_F(CommonButtons, QuitPopupNoClosesYesQuits) {
  DataManager::current->SetBackPopupVisible(true);
  auto* popup = find("Popup")->get_component<BackPopup_Controll>();
  popup->NoBtnFn();
  EXPECT_FALSE(DataManager::isBack);
  popup->YesBtnFn();
  // Only the request to quit is checked, so the test process itself goes on.
  EXPECT_TRUE(engine::device::quit_requested());
}

}  // namespace
