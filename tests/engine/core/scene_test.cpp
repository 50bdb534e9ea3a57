/*
 * Checks building objects from JSON, both as prefabs and as scenes, and switching between scenes.
 * The fixture registers the component types, points the runtime's resources at a temporary
 * directory and writes JSON there. Scene tests then add scenes by name, request a load and step
 * the runtime, because the switch happens inside a step. Results are read from the load operation,
 * the active scene, the component fields and the callback journal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/resources.hpp"
#include "engine/core/scene_loader.hpp"
#include "recorder.hpp"

using engine::Object;
using engine::Runtime;

namespace {

// A component with fields of every kind the loader reads.
class Linker : public engine::Component {
 public:
  int count = 0;
  float speed = 1;
  bool flag = false;
  std::string label;
  engine::Vec3 offset;
  engine::Color tint;
  engine::Ref<Object> target;
  engine::Ref<Linker> partner;
  std::vector<engine::Ref<Object>> items;
  engine::MethodBinding on_click;
  // Receive and Pick leave their result here, so a test can tell which component a binding reached
  // and with what argument.
  std::string received;
  void Receive(std::string text) { received = text; }
  int Add(int a, int b) { return a + b; }
  // Accepts a null argument and records it as "none".
  void Pick(Linker* who) { received = who ? who->object()->name() : "none"; }
};

// Runs before every test in the fixture. Registering a name again replaces its members, so the
// repeats add no duplicate fields.
void register_test_types() {
  // The loaders are handed no registry, so the types have to be in the global one to be found by
  // name.
  auto& reg = engine::TypeRegistry::global();
  reg.add<Recorder>("Recorder");
  reg.add<Linker>("Linker")
      .field("count", &Linker::count)
      .field("speed", &Linker::speed)
      .field("flag", &Linker::flag)
      .field("label", &Linker::label)
      .field("offset", &Linker::offset)
      .field("tint", &Linker::tint)
      .field("target", &Linker::target)
      .field("partner", &Linker::partner)
      .field("items", &Linker::items)
      .field("on_click", &Linker::on_click)
      .method("Receive", &Linker::Receive)
      .method("Add", &Linker::Add)
      .method("Pick", &Linker::Pick);
}

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    register_test_types();
    Journal::lines().clear();
    // The name depends on the process alone, so tests in one process reuse the directory. TearDown
    // removes it between them.
    dir = std::filesystem::temp_directory_path() / ("tobarin_scene_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    rt.resources().set_root(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const std::string& rel, const std::string& text) {
    // An ofstream creates no directories, so the folder in rel has to exist beforehand.
    std::ofstream(dir / rel) << text;
  }
  std::filesystem::path dir;
  Runtime rt;
};

// The ids are local to this document and cover objects (1, 2) as well as components (10, 11). Root
// refers forward to 2 and 11, which are defined further down, so references can be resolved only
// once the whole tree is built.
const char* kPrefab = R"({"objects": [
  {"id": 1, "name": "Root", "tag": "ObjectManager", "transform": {"position": [1, 2, 0]},
   "components": [{"type": "Linker", "id": 10, "fields": {
       "count": 3, "speed": 2.5, "flag": true, "label": "안녕", "offset": [1, 2],
       "tint": "#FF000080", "target": {"ref": 2}, "partner": {"ref": 11},
       "items": [{"ref": 1}, {"ref": 2}],
       "on_click": {"target": {"ref": 11}, "method": "Receive", "args": ["clicked"]}}}],
   "children": [
     {"id": 2, "name": "Answer", "active": false,
      "components": [{"type": "Linker", "id": 11, "fields": {
          "on_click": {"target": {"ref": 10}, "method": "Pick", "args": [{"ref": 11}]}}}]}]}]})";

TEST_F(Scenes, PrefabInstancesResolveTheirOwnReferences) {
  write("Game/prefab.json", "");
  std::filesystem::create_directories(dir / "Game");
  write("Game/prefab.json", kPrefab);
  // The resource path leaves out ".json".
  auto prefab = engine::load_prefab(rt.resources(), "Game/prefab");
  Object* a = prefab->instantiate();
  // A second instance from the same document shows that ids resolve within each copy and not to
  // the first one made.
  Object* b = prefab->instantiate();
  ASSERT_NE(a, b);
  auto* la = a->get_component<Linker>();
  ASSERT_NE(la, nullptr);
  EXPECT_EQ(la->count, 3);
  EXPECT_FLOAT_EQ(la->speed, 2.5f);
  EXPECT_TRUE(la->flag);
  EXPECT_EQ(la->label, "안녕");
  // The document gives two numbers only, so z stays 0.
  EXPECT_EQ(la->offset, (engine::Vec3{1, 2, 0}));
  // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, about 0.502 of 255.
  EXPECT_NEAR(la->tint.a, 128.0f / 255.0f, 1e-6);
  EXPECT_EQ(la->target.get(), a->find_child("Answer"));
  // Answer is inactive, yet find_child() and get_component() still reach it.
  EXPECT_EQ(la->partner.get(), a->find_child("Answer")->get_component<Linker>());
  EXPECT_EQ(b->get_component<Linker>()->target.get(), b->find_child("Answer"));
  ASSERT_EQ(la->items.size(), 2u);
  EXPECT_EQ(la->items[0].get(), a);
  EXPECT_FALSE(a->find_child("Answer")->active_self());
  EXPECT_TRUE(la->on_click.invoke());
  EXPECT_EQ(la->partner->received, "clicked");
  // The binding called only its own instance's partner; the other copy is untouched.
  EXPECT_EQ(b->get_component<Linker>()->partner->received, "");
  // A binding that passes a component of its own instance as the argument.
  EXPECT_TRUE(la->partner->on_click.invoke());
  // The argument {"ref": 11} is the Linker on Answer and the target, 10, is the one on Root, so
  // Root's component receives the name "Answer".
  EXPECT_EQ(la->received, "Answer");
}

// One malformed document and the error it must produce.
struct BadCase {
  const char* name;
  const char* document;
  const char* message;  // expected in the error, after "<file>: "
};

TEST_F(Scenes, BadSceneDataIsRefusedWholeWithFileAndObjectPath) {
  // Messages name the object by its path from the root, such as A/B, then the component and field
  // where there is one. In the unknown method case the target is the component itself, so the
  // reference resolves and only the method lookup fails.
  const BadCase cases[] = {
      {"unknown type", R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Nope"}]}]}]})",
       "A/B: unknown component type \"Nope\""},
      {"unknown field", R"({"objects":[{"name":"A","components":[{"type":"Linker","fields":{"cuont":1}}]}]})",
       "A: Linker: unknown field \"cuont\""},
      {"wrong value type", R"({"objects":[{"name":"A","components":[{"type":"Linker","fields":{"count":"three"}}]}]})",
       "A: Linker.count: expected integer"},
      {"dangling reference",
       R"({"objects":[{"name":"A","components":[{"type":"Linker","fields":{"target":{"ref":99}}}]}]})",
       "A: Linker.target: dangling reference 99"},
      {"unknown method", R"({"objects":[{"name":"A","components":[{"type":"Linker","id":1,
          "fields":{"on_click":{"target":{"ref":1},"method":"Nope"}}}]}]})",
       "A: Linker.on_click: no method Nope on Linker"},
      {"not json", "{\"objects\": [\n{\"name\": }", "(document): not valid JSON at line 2"},
  };
  int i = 0;
  for (const BadCase& c : cases) {
    // A name per case keeps each scene and its file separate from those before it.
    const std::string name = "bad" + std::to_string(i++);
    write("scenes/" + name + ".json", c.document);
    rt.scenes().add(name, engine::scene_from_resource("scenes/" + name));
    auto op = rt.scenes().load(name);
    // The load is carried out by this step, after which the operation holds the error.
    rt.step(engine::kFixedStep);
    EXPECT_TRUE(op->failed()) << c.name;
    // Searched for as a part of the error, so text may stand before the resource path.
    EXPECT_NE(op->error().find("scenes/" + name + ".json: " + c.message), std::string::npos)
        << c.name << ": " << op->error();
    // Nothing half built stays behind, even where the fault lies in a child or component and the
    // outer object is valid.
    EXPECT_EQ(rt.scenes().active().roots().size(), 0u) << c.name;
  }
  EXPECT_TRUE(Journal::lines().empty());
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  write("scenes/one.json", R"({"objects":[{"name":"First","components":[{"type":"Recorder"}]}]})");
  write("scenes/two.json", R"({"objects":[{"name":"Second","components":[{"type":"Recorder"}]}]})");
  rt.scenes().add("one", engine::scene_from_resource("scenes/one"));
  rt.scenes().add("two", engine::scene_from_resource("scenes/two"));
  // Scenes are numbered in the order they were added, so 0 is "one" and 1 is "two".
  rt.scenes().load(0);
  rt.step(engine::kFixedStep);
  ASSERT_EQ(rt.scenes().active().name(), "one");
  EXPECT_NE(rt.find_root("First"), nullptr);

  auto op = rt.scenes().load_async("two");
  // Held back, the load stops at 0.9 however many frames pass, and the old scene stays active.
  op->allow_scene_activation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  step_frames(rt, 5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->is_done());
  EXPECT_EQ(rt.scenes().active().name(), "one");
  Journal::lines().clear();
  op->allow_scene_activation = true;
  rt.step(engine::kFixedStep);
  EXPECT_TRUE(op->is_done());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(rt.scenes().active().name(), "two");
  EXPECT_EQ(rt.scenes().active().build_index(), 1);
  EXPECT_EQ(rt.find_root("First"), nullptr);
  // The old scene still gets its update in the switching frame and is torn down before the new
  // objects wake. Second.start is absent because it waits for the next frame.
  EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"First.update", "First.disable", "First.destroy", "Second.awake",
                                                        "Second.enable"}));
}

TEST_F(Scenes, PersistentObjectsSurviveSceneLoads) {
  write("scenes/a.json", R"({"objects":[{"name":"Temp"}]})");
  rt.scenes().add("a", engine::scene_from_resource("scenes/a"));
  Object* keeper = Object::spawn("DataManager");
  keeper->add_component<Recorder>();
  keeper->dont_destroy_on_load();
  // Spawned in the same way as the keeper but without the mark, so the first load removes it.
  Object* temp = Object::spawn("Doomed");
  (void)temp;
  rt.scenes().load("a");
  rt.step(engine::kFixedStep);
  EXPECT_EQ(rt.find_root("Doomed"), nullptr);
  EXPECT_EQ(rt.find_root("DataManager"), keeper);
  EXPECT_NE(rt.find_root("Temp"), nullptr);
  rt.scenes().load("a");
  step_frames(rt, 2);
  EXPECT_EQ(rt.find_root("DataManager"), keeper);
  // One step for the first load and two for the second make three updates: the component is
  // neither recreated nor reset by a load.
  EXPECT_EQ(keeper->get_component<Recorder>()->updates, 3);
}

TEST_F(Scenes, UnknownSceneFailsAtOnce) {
  // No step follows: an unregistered name gives an operation that is already finished and failed.
  auto op = rt.scenes().load("missing");
  EXPECT_TRUE(op->is_done());
  EXPECT_TRUE(op->failed());
}

}  // namespace
