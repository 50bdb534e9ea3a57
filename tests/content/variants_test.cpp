/*
 * Runs the downloaders inside a live app against a test server and compares the installed folder
 * with the published one. The download tests launch the app, put a component into the scene and
 * step until an expected log line appears, then look at files, stored values and button state.
 * DownloadManager works on its own from a URL, while Btn_Controll finds its downloader by tag and
 * takes its volume from the object's name. Faults given to the server drive most failure cases.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/btn_controll.hpp"
#include "content/download_manager.hpp"
#include "content_app.hpp"
#include "content_site.hpp"
#include "engine/device/dialogs.hpp"
#include "engine/store/store.hpp"

namespace {

using namespace content_test;
using tobarin::serve::Fault;

class VariantsTest : public testing::Test {
 protected:
  VariantsTest()
      : tmp_(testing::UnitTest::GetInstance()->current_test_info()->name()),
        site_(tmp_.path() / "server"),
        app_(tmp_.path() / "data") {
    site_.publish(3);
  }
  ~VariantsTest() override { app_.stop(); }

  void launch(std::vector<Fault> faults = {}, bool offline = false) {
    // The server comes first because the address is taken from it; a second launch in one test
    // replaces the server, so the address has to be built anew.
    server_ = serve(site_.root(), std::move(faults), tmp_.path() / "access.log");
    engine::Config config;
    config.offline = offline;
    const std::string address = server_->url() + "/content/";
    app_.launch(config, ContentApp::with_prepare([address](DataManager& dm) {
                  dm.webFileAddress = address;
                  // Index 4 is the volume installed under Data/05, the one the Btn_05 test
                  // downloads.
                  dm.subPath[4] = VolumeSite::kPath;
                }));
  }

  // Puts a configured, detached object into the running scene.
  engine::Object* place(const std::shared_ptr<engine::Object>& object) {
    // Callers pass temporaries, so the holder has to keep the child alive for the returned raw
    // pointer to stay usable.
    engine::Object* holder = engine::Object::spawn("Holder");
    object->set_parent(holder);
    return object.get();
  }

  // Declaration order matters: site_ and app_ take their paths from tmp_ while being constructed,
  // and on destruction app_ goes before the server and folders it uses.
  TempDir tmp_;
  VolumeSite site_;
  std::unique_ptr<tobarin::serve::ContentServer> server_;
  ContentApp app_;
};

TEST_F(VariantsTest, DownloadManagerFetchesEveryListedFileIntoVolumeOne) {
  launch();
  auto object = engine::Object::create("DownloadManager");
  // Set before place(), so the component has its URL by the time the scene runs it.
  object->add_component<DownloadManager>()->downloadURL = server_->url() + "/content/" + VolumeSite::kPath;
  place(object);
  ASSERT_TRUE(app_.run_until([&] { return app_.logged("모든 에셋번들 다운로드 완료"); }));
  // The files land in Data/01 even though the URL names the package of another volume.
  const fs::path folder = app_.data_dir() / "Data" / "01";
  EXPECT_EQ(snapshot(folder), snapshot(site_.folder()));
  EXPECT_TRUE(app_.logged("3 : 2"));
  EXPECT_TRUE(app_.logged("에셋 다운로드 폴더 생성됨  : " + folder.string()));
  EXPECT_EQ(engine::store::values().load_int_array("bookVersion")->at(0), 0) << "no version is stored";
}

TEST_F(VariantsTest, DownloadManagerFailuresGoOnlyToTheLog) {
  struct Case {
    const char* name;
    std::vector<Fault> faults;
    bool offline;
    const char* logged;
    std::function<void(VolumeSite&)> tamper = {};
  };
  const std::vector<Case> cases = {
      {"offline", {}, true, "다운로드에 실패하였습니다.\n잠시 후 다시 시도하여 주십시요."},
      {"info error", {{Fault::Kind::status, "/content/vemo_05/AssetBundleInfo.txt", 500}}, false, "다운로드 오류 : "},
      {"file error", {{Fault::Kind::status, "/content/vemo_05/sound/", 404}}, false, "다운로드에 실패하였습니다.네트워크 에러"},
      {"info without files", {}, false, "AssetBundleInfo.txt 거부 : ",
       [](VolumeSite& site) { site.publish_info(info_text(3, {})); }},
      {"package cut without a length", {{Fault::Kind::cut_unsized, "/content/vemo_05/vemo_b_kor_game_05.bundle", 100}},
       false, "받은 패키지 손상 : "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The app is stopped before its data folder is deleted, and publishing again undoes what an
    // earlier case's tamper did to the site.
    app_.stop();
    site_.publish(3);
    if (c.tamper) c.tamper(site_);
    fs::remove_all(app_.data_dir());
    launch(c.faults, c.offline);
    auto object = engine::Object::create("DownloadManager");
    object->add_component<DownloadManager>()->downloadURL = server_->url() + "/content/" + VolumeSite::kPath;
    place(object);
    ASSERT_TRUE(app_.run_until([&] { return app_.logged(c.logged); }, 5000));
    // A few more steps give a late toast or completion line the chance to appear, so the negative
    // checks below carry weight.
    app_.step(5);
    EXPECT_FALSE(engine::device::current_toast().has_value());
    EXPECT_FALSE(app_.logged("모든 에셋번들 다운로드 완료"));
    EXPECT_TRUE(snapshot(app_.data_dir() / "Data" / "01").empty());
    EXPECT_FALSE(fs::exists(app_.data_dir() / "Data" / "01.staging"));
  }
}

// The volume button, its data holder and the downloader of the shelf.
std::shared_ptr<engine::Object> volume_button(const char* name) {
  auto button = engine::Object::create(name);
  button->add_component<Btn_Controll>();
  add_child_with<engine::ui::Button>(*button, "Dim_Btn");
  add_child_with<engine::ui::ProgressBar>(*button, "DownLoad_Slider");
  return button;
}

std::shared_ptr<engine::Object> data_holder(std::vector<bool> downloaded) {
  auto data = engine::Object::create("Data");
  data->set_tag("DATACONTROLL");
  data->add_component<Data_Controll>()->bookDownLoad = std::move(downloaded);
  return data;
}

TEST_F(VariantsTest, VolumeButtonShowsItselfOnlyForVolumesNotDownloaded) {
  launch();
  std::vector<bool> downloaded(12, false);
  downloaded[6] = true;
  place(data_holder(downloaded));
  struct Case {
    const char* name;
    int index;
    bool shown;
  };
  // The index is the number in the name minus one, and text after the number is ignored: Btn_07_x
  // gives 6, the one slot marked as downloaded, so its button is hidden.
  for (const Case c : {Case{"Btn_05", 4, true}, Case{"Btn_07_x", 6, false}, Case{"Btn_12", 11, true}}) {
    SCOPED_TRACE(c.name);
    Btn_Controll* b = place(volume_button(c.name))->get_component<Btn_Controll>();
    app_.step(2);
    EXPECT_EQ(b->index, c.index);
    EXPECT_EQ(b->button->object()->active_self(), c.shown);
    EXPECT_FALSE(b->progressBar->object()->active_self());
    EXPECT_FLOAT_EQ(b->progressBar->value(), 0.0f);
    EXPECT_TRUE(b->assetBundle_Manager) << "found by its tag";
  }
}

TEST_F(VariantsTest, VolumeButtonDownloadsWithoutShelfItem) {
  launch();
  place(data_holder(std::vector<bool>(12, false)));
  Btn_Controll* b = place(volume_button("Btn_05"))->get_component<Btn_Controll>();
  app_.step(2);
  b->BtnClick();
  EXPECT_FALSE(b->button->is_interactable());
  ASSERT_TRUE(app_.run_until([&] { return app_.logged("모든 에셋번들 다운로드 완료"); }));
  // The log line may come before the button and bar have settled, hence the extra steps.
  app_.step(2);
  EXPECT_EQ(snapshot(app_.data_dir() / "Data" / "05"), snapshot(site_.folder()));
  EXPECT_TRUE(b->button->is_interactable());
  EXPECT_FALSE(b->progressBar->object()->active_self());
  EXPECT_FLOAT_EQ(b->progressBar->value(), 1.0f);
  EXPECT_TRUE(app_.cover().changes.empty());
  EXPECT_EQ(engine::store::values().load_int_array("bookDownLoad")->at(4), 1);
}

}  // namespace
