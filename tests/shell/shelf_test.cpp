/*
 * Checks how the shelf page shows, deletes and plays volumes, using a small scene written as JSON
 * and stepped frame by frame. Each test calls open_shelf, which fills the volume lists in
 * DataManager, puts folders on disk and loads the scene; it then calls the click handlers of the
 * page and its items directly. Results are read back from the item states, conXBtnVisible, the
 * Data folder and the stored preferences. Volume v sits at index v - 1 of the lists and under
 * Book_0v in the scene. Lists and engine settings are global, so a test sets what it relies on.
 */
#include <filesystem>
#include <fstream>

#include "content/book_state_controller.hpp"
#include "content/register_types.hpp"
#include "content/wadle_book.hpp"
#include "engine/device/dialogs.hpp"
#include "engine/store/store.hpp"
#include "engine/ui/event_system.hpp"
#include "shell/main_object_manager.hpp"
#include "shell/main_page.hpp"
#include "shell_harness.hpp"
#include "tests/support/parental_gate_answer.hpp"

namespace fs = std::filesystem;

namespace {

// One shelf page with volumes 1 (the sample) to 5; entry i of the items is volume i + 1.
std::string item(int volume, int id) {
  // Volumes below 10 get a leading zero, so 5 becomes Book_05. The lookups in book() and
  // press_delete() spell the name the same way, and the item takes its volume number from it.
  const std::string nn = volume < 10 ? "0" + std::to_string(volume) : std::to_string(volume);
  const std::string i = std::to_string(id);
  return R"({"name": "Book_)" + nn + R"(", "components": [{"type": "BookState_Controller", "id": )" + i + R"(}],
     "children": [
       {"name": "Cover_Img", "transform": {"position": [10, 20, 0]}, "components": [{"type": "WadleBook"}]},
       {"name": "Dim_Img"}, {"name": "Back_Img"},
       {"name": "Download_Btn", "components": [{"type": "Button"}]},
       {"name": "Play_Btn", "components": [{"type": "Button"}]},
       {"name": "X_Btn", "tag": "ConX", "components": [{"type": "Button"}]},
       {"name": "Download_Bar", "components": [{"type": "ProgressBar"}]}]})";
}

std::string shelf_scene() {
  // The refs wire the page together by id: pageParent to 10, itemParent to 11, download_dupge to
  // 18. Item ids start at 21 to stay clear of these.
  return std::string(R"({"objects": [
    {"id": 900, "name": "Sounds", "tag": "AudioList", "components": [{"type": "AudioList", "fields": {
       "audioClip": ["Sound/BtnSnd.wav", "Sound/bgm.wav"]}}]},
    {"name": "Manager", "tag": "ObjectManager", "components": [
       {"type": "Audio_Controller"},
       {"type": "vemo_b_mat_Main_ObjectManager", "fields": {"pageParent": {"ref": 10}, "download_dupge": {"ref": 18},
          "soundNameDic": {"touch": "BtnSnd", "bgm": "bgm", "recycle": "BtnSnd"}}}]},
    {"id": 18, "name": "Dupge"},
    {"id": 10, "name": "Pages", "children": [
      {"name": "Page_0", "components": [{"type": "vemo_b_mat_Main_p01", "fields": {"itemParent": {"ref": 11}}}],
       "children": [{"id": 11, "name": "Items", "children": [)") +
         item(1, 21) + "," + item(2, 22) + "," + item(3, 23) + "," + item(4, 24) + "," + item(5, 25) + "]}]}]}]}";
}

class Shelf : public ShellTest {
 protected:
  void SetUp() override {
    // The scene JSON names its components by type, so the types are registered before the launch.
    content::register_types(engine::TypeRegistry::global());
    launch({{"vemo_b_kor_Main", shelf_scene()},
            {"vemo_b_kor_Contaner", R"({"objects": [{"name": "Container_Root"}]})"}});
  }
  // Volumes 2 and 5 offered; `downloaded` of them installed, with folders on disk.
  void open_shelf(std::initializer_list<int> downloaded) {
    DataManager& dm = *DataManager::current;
    // Index 0 is volume 1, so the ones at indexes 0, 1 and 4 offer volumes 1, 2 and 5. Volumes 3
    // and 4 have items in the scene but are not offered.
    dm.bookUseList = {1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    for (int v : downloaded) {
      dm.bookDownLoadList[static_cast<std::size_t>(v - 1)] = 1;
      dm.bookVersionList[static_cast<std::size_t>(v - 1)] = 3;
      // The single "0" in front is right for volumes 1 to 9, which covers the five on this shelf.
      const fs::path folder = app.data_dir() / "Data" / ("0" + std::to_string(v));
      fs::create_directories(folder);
      std::ofstream(folder / "AssetBundleInfo.txt") << "[AssetBundleInfo]\nBundle0 = game.bundle\n";
      std::ofstream(folder / "game.bundle") << "zip";
    }
    // The lists are stored and the scene is loaded after they are filled, so the items start from
    // this state and not from the one at launch.
    dm.SaveVolumeArray("bookDownLoad", dm.bookDownLoadList);
    dm.SaveVolumeArray("bookVersion", dm.bookVersionList);
    app.runtime().scenes().load("vemo_b_kor_Main");
    app.step(4);
  }
  BookState_Controller* book(const std::string& nn) {
    return find("Pages/Page_0/Items/Book_" + nn)->get_component<BookState_Controller>();
  }
  vemo_b_mat_Main_p01* page() { return find("Pages/Page_0")->get_component<vemo_b_mat_Main_p01>(); }
  void press_delete(const std::string& nn) {
    // Delete_Book takes no argument: it finds the volume through the focused object, so the focus
    // has to be on the X button under the right item first.
    engine::ui::set_focused_object(find("Pages/Page_0/Items/Book_" + nn + "/X_Btn"));
    page()->Delete_Book();
  }
  // The parental gate's question, answered rightly or wrongly on its pad.
  void answer_gate(bool rightly = true) {
    const auto* gate = engine::device::current_dialog();
    // A failed ASSERT here leaves this helper but not the calling test. For a question with the
    // product 27 the right presses are Digit_2, Digit_7, Enter_Btn; the wrong answer enters 28.
    ASSERT_NE(gate, nullptr);
    ASSERT_EQ(gate->title, "보호자 확인");
    const auto presses = test_support::parental_gate_presses(gate->message, rightly);
    ASSERT_FALSE(presses.empty()) << gate->message;
    for (const auto& press : presses) EXPECT_TRUE(engine::device::press_dialog_button(press)) << press;
  }
  std::vector<BookItemState> states() {
    // The three offered volumes in the order 1, 2, 5; the expected vectors in the tests follow it.
    return {book("01")->GetBookState(), book("02")->GetBookState(), book("05")->GetBookState()};
  }
};

using S = BookItemState;

TEST_F(Shelf, ItemsShowTheStoredStateAndTheVolumeFromTheirName) {
  open_shelf({5});
  EXPECT_EQ(states(), (std::vector<S>{S::Play, S::NoDownLoad, S::Play}));
  EXPECT_EQ(book("05")->currentIndex, 5);
  EXPECT_TRUE(find("Pages/Page_0/Items/Book_02/Download_Btn")->active_self());
  EXPECT_FALSE(find("Pages/Page_0/Items/Book_02/Play_Btn")->active_self());
  DataManager::current->bookUseList[1] = 0;  // no longer offered
  // The changed list reaches the items through ResetPage, and a few frames pass before the state
  // is read.
  page()->ResetPage();
  app.step(3);
  EXPECT_EQ(book("02")->GetBookState(), S::Disable);
  EXPECT_TRUE(find("Pages/Page_0/Items/Book_02/Dim_Img")->active_self());
}

TEST_F(Shelf, DeleteModeWobblesDownloadedVolumesAndEndsWithTheLastDeletion) {
  open_shelf({2, 5});
  page()->TrashBtn_Click();
  EXPECT_FALSE(page()->conXBtnVisible);
  answer_gate();
  EXPECT_TRUE(page()->conXBtnVisible);
  // The sample cannot be deleted, so it is disabled while the mode lasts; the installed volumes
  // turn to Delete.
  EXPECT_EQ(states(), (std::vector<S>{S::Disable, S::Delete, S::Delete}));
  EXPECT_TRUE(find("Pages/Page_0/Items/Book_05/X_Btn")->active_self());
  app.step(15);  // 0.25 s: the first swing to -3 degrees
  engine::Object* cover = find("Pages/Page_0/Items/Book_05/Cover_Img");
  EXPECT_NEAR(cover->local().rotation.z, -3.0f, 0.3f);
  app.step(15);  // swinging back and shaking
  EXPECT_NE(cover->local().position, (engine::Vec3{10, 20, 0}));

  press_delete("02");
  EXPECT_FALSE(fs::exists(app.data_dir() / "Data" / "02"));
  // Volume 5 is still installed, so the mode stays on; deleting that one below ends it.
  EXPECT_TRUE(page()->conXBtnVisible);
  EXPECT_EQ(DataManager::current->bookDownLoadList[1], 0);
  EXPECT_EQ(DataManager::current->bookVersionList[1], 0);
  // The deletion is also written to the preferences: of indexes 1 and 4, set by open_shelf, just 4
  // (volume 5) is left.
  EXPECT_EQ(engine::store::preferences().get("bookDownLoad"), "[0,0,0,0,1,0,0,0,0,0,0,0]");

  press_delete("05");
  EXPECT_FALSE(page()->conXBtnVisible);
  EXPECT_EQ(states(), (std::vector<S>{S::Play, S::NoDownLoad, S::NoDownLoad}));
  // Back exactly at rest.
  EXPECT_EQ(cover->local().rotation, (engine::Vec3{}));
  EXPECT_EQ(cover->local().position, (engine::Vec3{10, 20, 0}));
  // Half a second more: a swing or shake still running would move the cover away from its rest
  // position again.
  app.step(30);
  EXPECT_EQ(cover->local().position, (engine::Vec3{10, 20, 0}));
  EXPECT_TRUE(fs::exists(app.data_dir() / "Data"));
}

// One way the gate can go, and whether the page must be in delete mode afterwards.
struct GateCase {
  const char* name;
  bool gate_on;
  std::function<void()> answer;  // what the adult (or child) does with the question
  bool delete_mode;
};

TEST_F(Shelf, DeleteModeOpensOnlyBehindTheParentalGate) {
  const GateCase cases[] = {
      {"right answer", true, [this] { answer_gate(true); }, true},
      {"wrong answer", true, [this] { answer_gate(false); }, false},
      {"back key", true, [] { EXPECT_TRUE(engine::device::dismiss_dialog()); }, false},
      {"no answer for 30 s",
       true,
       [this] {
         // At 60 frames a second this is 1740 frames, or 29 s; the 61 frames after it bring the
         // total to 1801, just past the 30 s limit.
         app.step(29 * 60);
         EXPECT_NE(engine::device::current_dialog(), nullptr);  // still asking
         app.step(60 + 1);
       },
       false},
      {"gate switched off", false, [] {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::config().parental_gate = c.gate_on;
    // Loading the shelf anew gives each case the same start, whatever the case before left behind.
    open_shelf({2, 5});
    const auto before = states();
    page()->TrashBtn_Click();
    EXPECT_EQ(engine::device::current_dialog() != nullptr, c.gate_on);
    // With the gate off the mode opens at once, so the check applies just to the cases that ask.
    EXPECT_FALSE(c.gate_on && page()->conXBtnVisible);  // nothing changes while it asks
    c.answer();
    EXPECT_EQ(engine::device::current_dialog(), nullptr);
    EXPECT_EQ(page()->conXBtnVisible, c.delete_mode);
    EXPECT_EQ(states(), c.delete_mode ? (std::vector<S>{S::Disable, S::Delete, S::Delete}) : before);
    if (c.delete_mode) {
      // Leaving delete mode asks nothing.
      page()->TrashBtn_Click();
      EXPECT_EQ(engine::device::current_dialog(), nullptr);
      EXPECT_FALSE(page()->conXBtnVisible);
    }
    // The setting is global; without this the last case would leave the gate off after the loop.
    engine::config().parental_gate = true;
  }
}

TEST_F(Shelf, ADeleteButtonUnderANameWithoutAVolumeNumberOnlyPlaysTheSound) {
  open_shelf({2});
  fs::create_directories(app.data_dir() / "Data" / "00");
  // The volume is worked out from the character codes of the parent's name: 'x' is 120 and '0' is
  // 48, which gives the 72 in the log. It lies outside the twelve volumes, so no folder or list
  // entry may change.
  engine::Object* stray = engine::Object::spawn("Stray_x", find("Pages/Page_0/Items"));
  engine::ui::set_focused_object(engine::Object::spawn("X_Btn", stray));
  page()->Delete_Book();
  EXPECT_TRUE(app.logged("Delete_Book: no volume 72"));
  EXPECT_TRUE(fs::exists(app.data_dir() / "Data" / "00"));
  EXPECT_TRUE(fs::exists(app.data_dir() / "Data" / "02"));
  EXPECT_EQ(DataManager::current->bookDownLoadList[1], 1);
}

TEST_F(Shelf, TrashDoesNothingWithOnlyTheSampleAndStoppingTwiceKeepsTheRest) {
  open_shelf({});
  page()->TrashBtn_Click();
  EXPECT_FALSE(page()->conXBtnVisible);
  EXPECT_EQ(states(), (std::vector<S>{S::Play, S::NoDownLoad, S::NoDownLoad}));
  // Nothing is wobbling here, so both calls stop a cover at rest; it must keep its place from the
  // scene instead of jumping to the origin.
  book("02")->WadleBook_Stop();
  book("02")->WadleBook_Stop();
  EXPECT_EQ(find("Pages/Page_0/Items/Book_02/Cover_Img")->local().position, (engine::Vec3{10, 20, 0}));
}

TEST_F(Shelf, TheSamplePlaysOfflineFromTheVolumeTabWithoutADownload) {
  open_shelf({});
  book("01")->PlayBtnClick();
  // The button is locked as soon as it is clicked, before the scene changes, so a second tap
  // cannot start the volume again.
  EXPECT_FALSE(book("01")->play_Btn->is_interactable());
  ASSERT_TRUE(app.run_until([&] { return app.scene() == "vemo_b_kor_Contaner"; }, 100));
  EXPECT_EQ(DataManager::current->nextSceneName, "vemo_b_kor_game_01");
  EXPECT_EQ(DataManager::partNum, 1);
  EXPECT_EQ(DataManager::isFirstTabIndex, 0);
  EXPECT_FALSE(fs::exists(app.data_dir() / "Data" / "01"));
}

}  // namespace
