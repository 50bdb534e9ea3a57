/*
 * Checks that an asset prepared ahead of time, on another thread, is what a later load hands out
 * in place of the loader's own work. The test asset, Blob, carries a mark of which function made
 * it and on which thread, and the tests read those marks after direct prepare calls, prefab loads
 * and scene loads. The fixture supplies a directory of small files and a runtime whose resources
 * are rooted there, with a loader and a preparer for Blob. The last test builds its own runtime,
 * because it has to destroy it while a preparer is still running.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/asset_codec.hpp"
#include "engine/core/prefab_load.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_loader.hpp"
#include "recorder.hpp"

namespace {

namespace fs = std::filesystem;

// An asset whose load is heavy (a sound, say): the loader runs on the main thread, the
// preparer may run anywhere. Each remembers where it ran.
struct Blob {
  std::string text;
  std::string made_by;  // "loader" or "preparer"
  std::thread::id thread;
};

}  // namespace

// Lets a component field hold a Blob: the path in the scene's JSON is turned into the asset by
// read_asset_path. A specialization has to be declared in a namespace that encloses its template,
// which is why the unnamed namespace is closed before it and opened again after it.
template <>
struct engine::FieldCodec<std::shared_ptr<Blob>> {
  static constexpr const char* kind = "blob";
  static void read(const Json& j, std::shared_ptr<Blob>& out, ReadContext& ctx) {
    read_asset_path(j, out, ctx, kind, "blob", "not found");
  }
  static Json write(const std::shared_ptr<Blob>& v) { return v ? Json(v->text) : Json(); }
};

namespace {

// A component that loads a blob with its scene, as sound tables load their clips.
class BlobHolder : public engine::Component {
 public:
  std::shared_ptr<Blob> blob;
};

class PreparedAssets : public testing::Test {
 protected:
  void SetUp() override {
    // These two strings are the "type" and the field key that the scene test writes in its JSON,
    // so they must change together.
    engine::TypeRegistry::global().add<BlobHolder>("BlobHolder").field("blob", &BlobHolder::blob);
    // The process id and test name keep tests that run at the same time out of each other's
    // directories.
    dir_ = fs::temp_directory_path() / ("prepared_" + std::to_string(::getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "Game" / "x");
    write("Game/x/one.blob", "one");
    write("Game/x/two.blob", "two");
    write("Game/x/note.txt", "note");
    rt_.resources().set_root(dir_);
    rt_.resources().set_loader<Blob>([](engine::Resources& r, const std::string& path) {
      // A path without an extension gets ".blob": "Game/x/two" reads two.blob, while
      // "Game/x/note.txt" is read as it stands.
      auto text = r.read_text(path + (fs::path(path).has_extension() ? "" : ".blob"));
      return text ? std::make_shared<Blob>(Blob{*text, "loader", std::this_thread::get_id()}) : nullptr;
    });
    rt_.resources().set_preparer<Blob>(
        ".blob", [](const std::string&, const std::string&, const std::vector<unsigned char>& bytes) {
          // The thread id is taken inside the preparer, so it names the thread that did the work
          // and not the one that later loads the blob.
          return std::make_shared<Blob>(Blob{std::string(bytes.begin(), bytes.end()), "preparer", std::this_thread::get_id()});
        });
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
  engine::Resources& res() { return rt_.resources(); }

  fs::path dir_;
  engine::Runtime rt_;
};

TEST_F(PreparedAssets, ThePreparedAssetIsWhatTheNextLoadGives) {
  struct Case {
    const char* path;
    bool prepared;
    const char* text;  // what load<Blob>(path) gives ("" for nothing)
  };
  const Case cases[] = {
      {"Game/x/one.blob", true, "one"},
      {"Game/x/two", true, "two"},  // named without its extension, as scene data may
      {"Game/x/missing.blob", false, ""},
      {"Game/x/missing", false, ""},
      {"Game/x/note.txt", false, "note"},  // no preparer for it: the loader's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    bool prepared = false;
    // A thread of its own makes the blob's thread id differ from the test's. Joining before the
    // load ensures that the preparation has ended and that `prepared` can be read without a race.
    std::thread([&] { prepared = res().prepare(c.path); }).join();
    EXPECT_EQ(prepared, c.prepared);
    auto blob = res().load<Blob>(c.path);
    EXPECT_EQ(blob ? blob->text : "", c.text);
    if (blob) {
      EXPECT_EQ(blob->made_by, c.prepared ? "preparer" : "loader");
    }
    if (c.prepared) {
      EXPECT_NE(blob->thread, std::this_thread::get_id());
      // Compares the pointers, so the same object must come back and not merely one with equal
      // text.
      EXPECT_EQ(res().load<Blob>(c.path), blob) << "then cached as loads are";
    }
  }
}

TEST_F(PreparedAssets, ASceneChangeDropsWhatWasPreparedButNotTaken) {
  ASSERT_TRUE(res().prepare("Game/x/one.blob"));
  res().clear_cache();
  // Had the prepared blob outlived clear_cache(), the mark here would be "preparer".
  EXPECT_EQ(res().load<Blob>("Game/x/one.blob")->made_by, "loader");
}

TEST_F(PreparedAssets, APrefabLoadPreparesTheAssetsItsDocumentNames) {
  // The paths sit in ordinary object names, not in asset fields, so strings found in the document
  // are judged by their form. "Game/x/two" is reported as written, without an extension.
  write("Game/x.json", R"({"objects": [{"name": "x", "components": [{"type": "Recorder", "fields": {}}],
      "children": [{"name": "Label Game/x/one.blob"}, {"name": "Game/x/two"}, {"name": "Game/x/note.txt"}]}]})");
  EXPECT_EQ(engine::preparable_assets(engine::load_prefab(res(), "Game/x")->document(), res()),
            (std::vector<std::string>{"Game/x/two"}))
      << "texts with a blank are no paths; a .txt has no preparer";

  write("Game/y.json", R"({"objects": [{"name": "y", "tag": "Game/x/one.blob", "children": [{"name": "Game/x/two"}]}]})");
  // No frame is stepped while waiting: the load has to complete in the background while this
  // thread only yields.
  auto load = engine::load_prefab_async(res(), "Game/y");
  while (!load->is_done()) std::this_thread::yield();
  ASSERT_FALSE(load->failed()) << load->error();
  EXPECT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(load->prefab()->document()["objects"][0]["name"], "y");
  for (const char* path : {"Game/x/one.blob", "Game/x/two"}) {
    SCOPED_TRACE(path);
    // One path came from a tag with its extension, the other from a child's name without it; both
    // must have been prepared under the spelling the document used.
    auto blob = res().load<Blob>(path);
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->made_by, "preparer");
    EXPECT_NE(blob->thread, std::this_thread::get_id());
  }

  auto missing = engine::load_prefab_async(res(), "Game/none");
  while (!missing->is_done()) std::this_thread::yield();
  EXPECT_TRUE(missing->failed());
  EXPECT_NE(missing->error().find("Game/none"), std::string::npos) << missing->error();
}

TEST_F(PreparedAssets, AnAsynchronousSceneLoadPreparesItsAssetsOnAWorker) {
  for (const char* name : {"one", "two"}) {
    // For "one" this writes a scene whose root object is "one", with a BlobHolder pointing at
    // Game/x/one.blob.
    write(std::string(name) + ".json", std::string(R"({"objects": [{"name": ")") + name +
                                           R"(", "components": [{"type": "BlobHolder", "fields": {"blob": "Game/x/)" +
                                           name + R"(.blob"}}]}]})");
    // A scene comes in two parts, its source and its ahead work, and both are handed over when it
    // is added.
    auto scene = engine::resource_scene(name);
    rt_.scenes().add(name, std::move(scene.source), std::move(scene.ahead));
  }
  // Follows the root and its component without checking for null, so each use comes after an
  // assertion that the root exists.
  auto blob_of = [&](const char* root) { return rt_.find_root(root)->get_component<BlobHolder>()->blob; };
  rt_.scenes().load("one");  // direct: built at the end of this frame, nothing ahead
  step_frames(rt_, 1);
  ASSERT_NE(rt_.find_root("one"), nullptr);
  EXPECT_EQ(blob_of("one")->made_by, "loader");

  auto op = rt_.scenes().load_async("two");
  // With activation held back, progress stops at 0.9 and the scene is not built, which lets the
  // test look at the moment between the ahead work and the building.
  op->allow_scene_activation = false;
  // The limit on rounds turns a load that never gets there into a failed assertion below instead
  // of a hang.
  for (int i = 0; i < 100000 && op->progress() < 0.9f; ++i) {
    step_frames(rt_, 1);
    std::this_thread::yield();
  }
  ASSERT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(engine::SceneLoadOperation::ahead_in_flight(), 0);
  // Once activation is allowed, a single frame has to be enough to build the scene.
  op->allow_scene_activation = true;
  step_frames(rt_, 1);
  ASSERT_NE(rt_.find_root("two"), nullptr);
  EXPECT_EQ(blob_of("two")->made_by, "preparer");
  EXPECT_NE(blob_of("two")->thread, std::this_thread::get_id());
}

// The runtime ends while a load's ahead work is still decoding: the work ends first, then the
// store it writes into goes.
TEST(PreparedAssetsEnd, ARuntimeEndingMidLoadWaitsForTheAheadWork) {
  const fs::path dir = fs::temp_directory_path() / ("prepared_end_" + std::to_string(::getpid()));
  fs::create_directories(dir / "dir");
  std::ofstream(dir / "dir" / "slow.blob") << "slow";
  // The tag is the only mention of slow.blob, and it is what makes the ahead work call the
  // preparer.
  std::ofstream(dir / "one.json") << R"({"objects": [{"name": "One", "tag": "dir/slow"}]})";
  // Declared outside the inner block because the preparer holds a reference to it and may still
  // run while the runtime is being destroyed. It is atomic because the preparer sets it from
  // another thread.
  std::atomic<bool> started{false};
  {
    engine::Runtime rt;
    rt.resources().set_root(dir);
    rt.resources().set_preparer<Blob>(".blob", [&](const std::string&, const std::string&, const std::vector<unsigned char>&) {
      started = true;
      // Keeps the preparer busy after `started` is set, so the block below normally closes while
      // it is still at work.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      return std::make_shared<Blob>(Blob{"slow", "preparer", std::this_thread::get_id()});
    });
    auto scene = engine::resource_scene("one");
    rt.scenes().add("one", std::move(scene.source), std::move(scene.ahead));
    rt.scenes().load_async("one");
    step_frames(rt, 1);  // the ahead work starts
    // Waits for up to about two seconds; leaving the block before the preparer had begun would not
    // test an end in the middle of the work.
    for (int i = 0; i < 2000 && !started; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(started);
  }  // the runtime and its resource store end here, the preparer still at work
  // The count is static, so it can still be read after the runtime is gone; zero means the
  // destructor waited.
  EXPECT_EQ(engine::SceneLoadOperation::ahead_in_flight(), 0);
  fs::remove_all(dir);
}

}  // namespace
