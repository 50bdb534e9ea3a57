/*
 * Drives the bundle viewer and the frame-by-frame prefab creator inside a headless app started on
 * the start scene. The viewer tests write a data folder first, build the viewer in code and attach
 * it under a spawned holder, then step frames until the result shows in the objects or the log.
 * The prefab test makes its prefabs in memory and reads the parent between steps.
 */
#include <gtest/gtest.h>

#include "content/asset_bundle_load.hpp"
#include "content/instantate_async_manager.hpp"
#include "content_app.hpp"
#include "content_site.hpp"
#include "engine/core/scene_loader.hpp"

namespace {

using namespace content_test;

class ViewerTest : public testing::Test {
 protected:
  ViewerTest() : tmp_(testing::UnitTest::GetInstance()->current_test_info()->name()), app_(tmp_.path() / "data") {
    ContentApp::Launch how;
    how.first = "vemo_b_kor_Start";
    app_.launch(engine::Config{}, how);
  }
  ~ViewerTest() override { app_.stop(); }

  // Declared before app_ because app_ is built from its path; members are destroyed in reverse, so
  // this one outlives the app.
  TempDir tmp_;
  ContentApp app_;
};

TEST_F(ViewerTest, PackageViewerCreatesNamedObjectsHiddenAndShowsOneAtATime) {
  const fs::path folder = app_.data_dir() / "Data" / "01";
  std::vector<tobarin::pack::BundleEntry> entries;
  for (const char* name : {"Sun(Clone)", "Moon"}) {
    const fs::path doc = tmp_.path() / "src" / (std::string(name) + ".json");
    write_text(doc, game_root_document(name, "inside"));
    entries.push_back({"Game/" + std::string(name) + ".json", doc});
  }
  tobarin::pack::write_bundle(folder / "book01.bundle", entries);
  write_text(folder / "AssetBundleInfo.txt", info_text(1, {"book01.bundle"}));

  // The viewer is built outside the scene and gets all its fields first; parenting it to the
  // spawned holder comes last, so the component never runs with bookFolder or contentObject unset.
  auto viewer_object = engine::Object::create("Viewer");
  auto* viewer = viewer_object->add_component<AssetBundleLoad>();
  viewer->bookFolder = "01";
  viewer->subBundleNames = {"Sun(Clone)", "Moon"};
  auto content = engine::Object::create("Content");
  content->set_parent(viewer_object.get());
  viewer->contentObject = content;
  engine::Object* holder = engine::Object::spawn("Holder");
  viewer_object->set_parent(holder);

  ASSERT_TRUE(app_.run_until([&] { return content->child_count() == 2; }, 10000, true));
  // The "(Clone)" ending is dropped from the object's name, although subBundleNames and the packed
  // document carry it.
  EXPECT_EQ(content->child(0)->name(), "Sun");
  EXPECT_EQ(content->child(1)->name(), "Moon");
  EXPECT_FALSE(content->child(0)->active_self());
  EXPECT_FALSE(content->child(1)->active_self());
  EXPECT_TRUE(app_.logged("파일명 : book01.bundle"));

  viewer->SubObject_Show("Moon");
  EXPECT_FALSE(content->child(0)->active_self());
  EXPECT_TRUE(content->child(1)->active_self());
}

TEST_F(ViewerTest, PackageViewerReportsIncompleteFolder) {
  // The info text lists book01.bundle, but no such file is written, which is what makes this
  // folder incomplete.
  write_text(app_.data_dir() / "Data" / "02" / "AssetBundleInfo.txt", info_text(1, {"book01.bundle"}));
  auto viewer_object = engine::Object::create("Viewer");
  viewer_object->add_component<AssetBundleLoad>()->bookFolder = "02";
  viewer_object->set_parent(engine::Object::spawn("Holder"));
  app_.step(3);
  EXPECT_TRUE(app_.logged("경로 체크 실패 : " + (app_.data_dir() / "Data" / "02").string()));
}

TEST_F(ViewerTest, InstanceAsyncCreatesOnePerFrameUnderHiddenParent) {
  EXPECT_FALSE(InstantateAsyncManager::InstanceAsync({}, nullptr)) << "no instance yet";
  engine::Object::spawn("Instancer")->add_component<InstantateAsyncManager>();
  ASSERT_NE(InstantateAsyncManager::Instance(), nullptr);

  std::vector<std::shared_ptr<engine::Prefab>> prefabs;
  for (const char* name : {"A", "B", "C"})
    prefabs.push_back(std::make_shared<engine::Prefab>(engine::parse_document(game_root_document(name, "x"), name), name));
  engine::Object* parent = engine::Object::spawn("Parent");
  ASSERT_TRUE(InstantateAsyncManager::InstanceAsync(prefabs, parent));
  std::vector<std::size_t> counts;
  std::vector<bool> shown;
  for (int i = 0; i < 5; ++i) {
    // Read before each step, so the first count of 1 shows that the call itself creates an object.
    // The third child is there at the third reading while the parent is still hidden; the parent
    // shows one frame later, at the fourth.
    counts.push_back(parent->child_count());
    shown.push_back(parent->active_self());
    app_.step();
  }
  EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 3, 3, 3}));
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, true}));
  EXPECT_EQ(parent->child(2)->name(), "C");
}

}  // namespace
