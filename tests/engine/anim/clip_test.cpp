/*
 * Tests clip descriptions on two levels. The first tests hand JSON text straight to the parser and
 * look at the frames, sequences and errors that come out. The later ones write clip files into a
 * temporary data folder and go through the resource store, the scene loader and a running player.
 * The same fault is reported differently on the way: the parser throws, a direct load gives null
 * and logs, and building a scene from a bad reference throws its own error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/clip.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/anim/module.hpp"
#include "engine/anim/register_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/modules/module_scope.hpp"

namespace fs = std::filesystem;
using engine::anim::ClipError;
using engine::anim::ClipPlayer;
using engine::anim::parse_clip;

namespace {

TEST(ClipDescription, FrameListWithSequences) {
  auto clip = parse_clip(R"({"frame_rate": 24, "frames": ["star/0.png", "star/1.png", "star/2.png"],
                             "sequences": [{"name": "idle_1", "first": 0, "last": 0},
                                           {"name": "play_1", "first": 1, "last": 2}]})",
                         "anim/star.clip.json", nullptr);
  EXPECT_EQ(clip->frame_rate, 24);
  EXPECT_EQ(clip->frame_count(), 3);
  EXPECT_EQ(clip->frame_paths[2], "anim/star/2.png");  // beside the clip file
  ASSERT_NE(clip->find("play_1"), nullptr);
  // Both ends of a sequence belong to it, so 1 to 2 is two frames.
  EXPECT_EQ(clip->find("play_1")->length(), 2);
  EXPECT_EQ(clip->find("nope"), nullptr);
  // An unknown name falls back to the whole clip, here frames 0 to 2, where find gives null.
  EXPECT_EQ(clip->sequence_or_whole("nope").last, 2);
}

TEST(ClipDescription, SheetCountsItsCells) {
  auto clip = parse_clip(R"({"sheet": {"texture": "door.png", "frame_size": [64, 64], "count": 6, "columns": 3}})",
                         "door.clip.json", nullptr);
  EXPECT_EQ(clip->frame_count(), 6);
  // The description names no rate, so this is the default.
  EXPECT_EQ(clip->frame_rate, 30);
  // A sheet's frame is named by its texture and its cell, counted from 0, so the sixth cell is #5.
  EXPECT_EQ(clip->frame_paths[5], "door.png#5");
  EXPECT_TRUE(clip->sequences.empty());
}

TEST(ClipDescription, SheetsInStripsNumberTheirFramesOneAfterAnother) {
  auto clip = parse_clip(R"({"sheet": [{"texture": "a.png", "frame_size": [64, 64], "count": 4, "columns": 4},
                                       {"texture": "b.png", "frame_size": [64, 64], "count": 2, "columns": 4}],
                             "sequences": [{"name": "across", "first": 3, "last": 5}]})",
                         "door.clip.json", nullptr);
  EXPECT_EQ(clip->frame_count(), 6);
  // The first strip fills frames 0 to 3 and the second goes on with 4 and 5, but the number after
  // # starts again at 0 in each strip. The sequence from 3 to 5 therefore takes one frame from
  // a.png and two from b.png.
  EXPECT_EQ(clip->frame_paths[3], "a.png#3");
  EXPECT_EQ(clip->frame_paths[4], "b.png#0");
  EXPECT_EQ(clip->find("across")->length(), 3);
}

// Cells shown again: the frames are the order's cells, across strips, and sequences count them.
TEST(ClipDescription, OrderShowsCellsAgain) {
  // The order's numbers count cells across the strips: 0 and 1 are in a.png, 2 is the only cell of
  // b.png. Three cells give five frames, and the sequence's 3 and 4 are places in the order,
  // showing b.png#0 and then a.png#0.
  auto clip = parse_clip(R"({"sheet": [{"texture": "a.png", "frame_size": [64, 64], "count": 2, "columns": 2},
                                       {"texture": "b.png", "frame_size": [64, 64], "count": 1, "columns": 2}],
                             "order": [0, 1, 0, 2, 0],
                             "sequences": [{"name": "blink", "first": 3, "last": 4}]})",
                         "door.clip.json", nullptr);
  ASSERT_EQ(clip->frame_count(), 5);
  const char* shown[] = {"a.png#0", "a.png#1", "a.png#0", "b.png#0", "a.png#0"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(clip->frame_paths[static_cast<std::size_t>(i)], shown[i]) << i;
  EXPECT_EQ(clip->find("blink")->length(), 2);
}

TEST(ClipDescription, BadDescriptionsNameFileAndFault) {
  // Each row pairs a faulty text with words its message must contain. Ranges are checked against
  // different counts: an order's entries against the cells, a sequence's ends against the frames
  // after ordering. In the last row the order [1, 1] makes two frames, so a last of 2 is outside
  // 0..1.
  const std::pair<const char*, const char*> cases[] = {
      {"{", "clip.json"},
      {"[1]", "JSON object"},
      {R"({"frames": []})", "non-empty list"},
      {R"({"frames": ["a.png"], "sheet": {}})", "either"},
      {R"({})", "either"},
      {R"({"sheet": []})", "non-empty list"},
      {R"({"frames": ["../x.png"]})", "relative picture path"},
      {R"({"frames": [3]})", "relative picture path"},
      {R"({"frame_rate": 0, "frames": ["a.png"]})", "frame_rate"},
      {R"({"sheet": {"texture": "s.png", "frame_size": [0, 4], "count": 2}})", "frame_size"},
      {R"({"sheet": {"texture": "s.png", "frame_size": [4, 4]}})", "count"},
      {R"({"frames": ["a.png", "b.png"], "sequences": [{"name": "x", "first": 1, "last": 2}]})", "not within 0..1"},
      {R"({"frames": ["a.png"], "sequences": [{"name": "x", "first": 0, "last": 0}, {"name": "x", "first": 0,
           "last": 0}]})", "appears twice"},
      {R"({"frames": ["a.png"], "sequences": [{"first": 0, "last": 0}]})", "name"},
      {R"({"frames": ["a.png"], "sequences": [{"name": "x", "first": 0}]})", "\"last\""},
      {R"({"frames": ["a.png"], "order": []})", "\"order\""},
      {R"({"frames": ["a.png", "b.png"], "order": [0, 2]})", "2 is not a cell within 0..1"},
      {R"({"frames": ["a.png"], "order": [-1]})", "not a cell"},
      {R"({"frames": ["a.png"], "order": ["0"]})", "not a cell"},
      {R"({"frames": ["a.png", "b.png"], "order": [1, 1], "sequences": [{"name": "x", "first": 0, "last": 2}]})",
       "not within 0..1"},
  };
  for (const auto& [text, fragment] : cases) {
    try {
      parse_clip(text, "bad/clip.json", nullptr);
      // Records the failure without leaving the loop, so one run reports every wrongly accepted
      // text.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ClipError& ex) {
      const std::string what = ex.what();
      // The file's path must be in each message too, even when the JSON itself cannot be read.
      EXPECT_NE(what.find("bad/clip.json"), std::string::npos) << what;
      EXPECT_NE(what.find(fragment), std::string::npos) << text << " -> " << what;
    }
  }
}

// A real data folder: the clip file, a scene document naming it, and a bound handler.
class ClipFiles : public ::testing::Test {
 protected:
  // The members below are already built when this body runs, so the runtime can take its root
  // here. The registry is global while the fixture is made anew for each test, so the types are
  // registered again every time.
  ClipFiles() {
    fs::create_directories(root / "anim");
    write("anim/popup.clip.json", R"({"frame_rate": 16, "frames": ["p0.png", "p1.png", "p2.png"],
                                      "sequences": [{"name": "play_1", "first": 0, "last": 2}]})");
    // Valid JSON, but the frames are a string where a list is needed, so it fails in the clip's
    // own checks.
    write("anim/broken.clip.json", R"({"frames": "p0.png"})");
    rt.resources().set_root(root);
    engine::anim::register_types(engine::TypeRegistry::global());
    // Scene data finds both the component and its handler by these names, so they must match the
    // strings in the documents below.
    engine::TypeRegistry::global().add<Watcher>("Watcher").method("Clip_Callback", &Watcher::Clip_Callback);
  }
  ~ClipFiles() override { fs::remove_all(root); }
  // The stream is a temporary: it is flushed and closed at the end of the statement, so the file
  // is complete before it is loaded. The folder has to exist already.
  void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

 public:
  // Stands in for a game script and keeps a text for each finished event it hears, so a test can
  // check both how often the event came and who sent it.
  struct Watcher : engine::Component {
    std::vector<std::string> heard;
    void Clip_Callback(engine::Ref<ClipPlayer> clip) {
      heard.push_back(clip ? clip->to_string() + " " + clip->current_sequence() : "none");
    }
  };

 protected:
  // The process id keeps test processes running at the same time out of each other's folder, which
  // the destructor deletes.
  fs::path root = fs::temp_directory_path() / ("tobarin_clip_" + std::to_string(::getpid()));
  engine::Runtime rt;
  // Must stay below the runtime: members are built in this order and destroyed in reverse, so the
  // modules go before the runtime they refer to.
  engine::ModuleScope modules_{rt, engine::config(), {engine::Module::anim}};
};

TEST_F(ClipFiles, LoadsOnceThroughResourcesAndReportsBadFiles) {
  auto a = rt.resources().load<engine::anim::Clip>("anim/popup.clip.json");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->frame_paths[1], "anim/p1.png");
  // The second load gives the same object, not an equal copy.
  EXPECT_EQ(rt.resources().load<engine::anim::Clip>("anim/popup.clip.json"), a);
  // Taken before the bad load so that only records written after it can satisfy the check.
  const auto mark = engine::log::record_size();
  EXPECT_EQ(rt.resources().load<engine::anim::Clip>("anim/broken.clip.json"), nullptr);
  EXPECT_TRUE(engine::log::record_contains_since(mark, "anim/broken.clip.json"));
  EXPECT_EQ(rt.resources().load<engine::anim::Clip>("anim/absent.clip.json"), nullptr);
}

TEST_F(ClipFiles, SceneDataSetsUpThePlayerAndBindsItsFinishedEvent) {
  // The event's target is given by id 2, the watcher on another object, so the loader has to
  // connect components across objects.
  const auto doc = engine::parse_document(R"({"objects": [
      {"id": 1, "name": "Manager", "components": [{"type": "Watcher", "id": 2}]},
      {"id": 3, "name": "EndPopup", "components": [{"type": "ClipPlayer", "id": 4, "fields": {
          "clip": "anim/popup.clip.json", "sequence": "play_1", "loop": true, "play_on_start": true,
          "on_finished": [{"target": {"ref": 2}, "method": "Clip_Callback"}]}}]}]})",
                                          "scene.json");
  auto roots = engine::build_objects(doc, "scene.json", &rt.resources());
  for (auto& r : roots) r->set_parent(nullptr);
  auto* watcher = roots[0]->get_component<Watcher>();
  auto* player = roots[1]->get_component<ClipPlayer>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(watcher, nullptr);
  EXPECT_EQ(player->current_sequence(), "play_1");
  EXPECT_TRUE(player->is_playing());
  // At 16 frames a second each picture lasts four steps of 1/64 s, so 12 steps are exactly one
  // pass of three frames. Both fractions are exact in binary, so no rounding moves the end. The
  // event comes once per pass even though the clip loops.
  for (int i = 0; i < 12; ++i) rt.step(1.0f / 64);
  EXPECT_EQ(watcher->heard, (std::vector<std::string>{"EndPopup (ClipPlayer) play_1"}));

  const auto* type = engine::TypeRegistry::global().find("ClipPlayer");
  ASSERT_NE(type, nullptr);
  // Writing the field gives back the clip's path, the same form the scene document uses.
  EXPECT_EQ(type->field("clip")->write(*player), "anim/popup.clip.json");
  EXPECT_EQ(type->field("playing")->write(*player), true);
  engine::ReadContext ctx;
  EXPECT_EQ(engine::call_method(*player, "current_sequence", engine::Json::array(), ctx), "play_1");
  // Frame 99 does not exist: the player stops on the last one, 2.
  engine::call_method(*player, "go_to_and_stop", engine::Json::array({99}), ctx);
  EXPECT_EQ(engine::call_method(*player, "current_frame", engine::Json::array(), ctx), 2);
  EXPECT_EQ(engine::call_method(*player, "is_playing", engine::Json::array(), ctx), false);
}

TEST_F(ClipFiles, SceneDataNamingAMissingClipFails) {
  const auto doc = engine::parse_document(
      R"({"objects": [{"name": "A", "components": [{"type": "ClipPlayer", "fields": {"clip": "anim/absent.json"}}]}]})",
      "scene.json");
  // A scene that names an absent clip is refused as a whole, while loading such a path directly
  // only returns null.
  EXPECT_THROW(engine::build_objects(doc, "scene.json", &rt.resources()), engine::SceneDataError);
}

}  // namespace
