/*
 * Exercises Package on real bundles on disk: opening, mounting into a runtime's resources, loading
 * objects in the background and closing. Before each test the fixture renders a small PNG, writes
 * a prefab that names it and packs both, so a test can replace or damage its bundle freely. Loads
 * run on worker threads while wait() polls the operation, which ends with either a prefab or an
 * error. A file that cannot be opened is reported differently, by a PackageError thrown from
 * open().
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/registry.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/package/package.hpp"
#include "tools/pack/art.hpp"
#include "tools/pack/bundle.hpp"

namespace {

namespace fs = std::filesystem;
using engine::package::Package;
using engine::package::PackageError;

// A component that names a sprite, as game components do.
class FixtureSprite : public engine::Component {
 public:
  std::string sprite;
  int order = 0;
};

// Ties the "fields" keys of the prefab's JSON to the members. The registry is global and SetUp
// calls this before each test, so adding the same type again has to be harmless.
void register_fixture_type() {
  engine::TypeRegistry::global().add<FixtureSprite>("FixtureSprite").field("sprite", &FixtureSprite::sprite).field(
      "order", &FixtureSprite::order);
}

// The sprite's path equals the entry name SetUp gives the PNG in the bundle; the tests that expect
// the picture to be found or reported depend on that match.
const char* kPrefab = R"({"objects": [{"id": 1, "name": "vemo_b_kor_game_07", "children": [
  {"id": 2, "name": "Title", "components": [{"type": "FixtureSprite", "id": 3,
     "fields": {"sprite": "Game/vemo_b_kor_game_07/Art/ball.png", "order": 4}}]},
  {"id": 4, "name": "Page01", "active": false}]}]})";

class PackageTest : public testing::Test {
 protected:
  void SetUp() override {
    register_fixture_type();
    dir_ = fs::temp_directory_path() / ("package_test_" + std::to_string(::getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "src" / "Game" / "vemo_b_kor_game_07" / "Art");
    write(dir_ / "src" / "Game" / "vemo_b_kor_game_07.json", kPrefab);
    tobarin::pack::ArtRenderer art({});
    tobarin::pack::write_png(
        art.render(nlohmann::json::parse(R"({"size": [64, 64], "layers": [{"shape": "circle", "radius": 30, "color": "#FF0000"}]})")),
        dir_ / "src" / "Game" / "vemo_b_kor_game_07" / "Art" / "ball.png");
    bundle_ = dir_ / "vemo_b_kor_game_07.bundle";
    tobarin::pack::write_bundle(bundle_, {{"Game/vemo_b_kor_game_07.json", dir_ / "src/Game/vemo_b_kor_game_07.json"},
                                          {"Game/vemo_b_kor_game_07/Art/ball.png",
                                           dir_ / "src/Game/vemo_b_kor_game_07/Art/ball.png"}});
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }

  // Polls the operation like a routine would, once per "frame", recording the progress.
  static std::vector<float> wait(const std::shared_ptr<engine::package::ObjectLoad>& op) {
    std::vector<float> seen;
    while (!op->is_done()) {
      seen.push_back(op->progress());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Read once more after the end, so the list is never empty and its last value is the final
    // progress, even when the load was done before the first look.
    seen.push_back(op->progress());
    return seen;
  }

  fs::path dir_;
  fs::path bundle_;
};

TEST_F(PackageTest, GeneratedPackageLoadsAndItsPrefabInstantiates) {
  engine::Runtime runtime;
  auto package = Package::open(bundle_);
  ASSERT_EQ(package->object_entry("vemo_b_kor_game_07"), "Game/vemo_b_kor_game_07.json");
  package->mount(runtime.resources());

  auto op = package->load_object_async("vemo_b_kor_game_07");
  const auto progress = wait(op);
  ASSERT_FALSE(op->failed()) << op->error();
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << "progress only grows";
  EXPECT_EQ(progress.back(), 1.0f);

  engine::Object* holder = engine::Object::spawn("Contaner");
  engine::Object* root = op->prefab()->instantiate(holder);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "vemo_b_kor_game_07");
  EXPECT_EQ(root->parent(), holder);
  ASSERT_NE(root->find("Title"), nullptr);
  auto* sprite = root->find("Title")->get_component<FixtureSprite>();
  ASSERT_NE(sprite, nullptr);
  // The member's default is 0, so 4 can only have come from the prefab's JSON through the
  // registered field.
  EXPECT_EQ(sprite->order, 4);
  EXPECT_FALSE(root->find("Page01")->active_self());

  // The prefab's assets come from the package while it is mounted.
  auto png = runtime.resources().read_bytes(sprite->sprite);
  ASSERT_TRUE(png.has_value());
  // A PNG file starts with one non-text byte followed by the letters PNG, hence the offsets 1 to
  // 4.
  EXPECT_EQ(std::string(png->begin() + 1, png->begin() + 4), "PNG");

  package->close();
  EXPECT_FALSE(package->is_open());
  EXPECT_EQ(root->find("Title")->get_component<FixtureSprite>()->order, 4) << "objects taken stay after close";
  EXPECT_FALSE(runtime.resources().read_bytes(sprite->sprite).has_value()) << "closed package is unmounted";
  // Loading from a closed package still returns an operation, not null, and it has already failed:
  // the check below does not wait for it.
  auto late = package->load_object_async("vemo_b_kor_game_07");
  EXPECT_TRUE(late->failed());
  package->close();  // twice is fine
}

// A burst of loads over several packages queues on the few shared load threads instead of
// starting a thread each; a package closed with its loads still queued ends them as closed.
TEST_F(PackageTest, LoadsShareABoundedSetOfThreads) {
  using engine::package::ObjectLoad;
  std::vector<std::shared_ptr<Package>> packages;
  std::vector<std::shared_ptr<ObjectLoad>> loads;
  for (int p = 0; p < 4; ++p) {
    packages.push_back(Package::open(bundle_));
    for (int i = 0; i < 6; ++i) loads.push_back(packages.back()->load_object_async("vemo_b_kor_game_07"));
  }
  for (const auto& op : loads) {
    wait(op);
    EXPECT_FALSE(op->failed()) << op->error();
  }
  // The 24 loads above (4 packages with 6 each) must not have raised the thread count past the
  // limit. The lower bound that follows shows that the count is a real one.
  EXPECT_LE(ObjectLoad::worker_threads(), ObjectLoad::kLoadThreads);
  EXPECT_GE(ObjectLoad::worker_threads(), 1u);

  auto closing = Package::open(bundle_);
  std::vector<std::shared_ptr<ObjectLoad>> queued;
  for (int i = 0; i < 20; ++i) queued.push_back(closing->load_object_async("vemo_b_kor_game_07"));
  closing->close();  // returns once every queued load has run through
  for (const auto& op : queued) {
    ASSERT_TRUE(op->is_done()) << "close waits for the package's loads";
    // How many of the 20 loads finish before close() takes effect depends on timing, so success is
    // allowed; a load that did fail must give the closing as its reason.
    if (op->failed()) {
      EXPECT_NE(op->error().find("closed while loading"), std::string::npos) << op->error();
    }
  }
  EXPECT_LE(ObjectLoad::worker_threads(), ObjectLoad::kLoadThreads);
}

// The heavy part of loading an asset, done by the load's worker (as sounds are decoded there).
struct PreparedPicture {
  // Evidence of where and on what the preparer ran: the size of the data it was given and the
  // thread that called it.
  std::size_t bytes = 0;
  std::thread::id thread;
};

TEST_F(PackageTest, TheLoadWorkerPreparesTheAssetsTheDocumentNames) {
  engine::Runtime runtime;
  // Set before the load starts, since the worker calls it during the load for the .png the prefab
  // names.
  runtime.resources().set_preparer<PreparedPicture>(
      ".png", [](const std::string&, const std::string&, const std::vector<unsigned char>& bytes) {
        return std::make_shared<PreparedPicture>(PreparedPicture{bytes.size(), std::this_thread::get_id()});
      });
  auto package = Package::open(bundle_);
  package->mount(runtime.resources());
  auto op = package->load_object_async("vemo_b_kor_game_07");
  wait(op);
  ASSERT_FALSE(op->failed()) << op->error();
  package->close();
  // No loader of its own: only what was prepared can come back.
  auto picture = runtime.resources().load<PreparedPicture>("Game/vemo_b_kor_game_07/Art/ball.png");
  // The package is closed by now, so the picture cannot have been read from it at this point; it
  // must have been kept from the load.
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->bytes, fs::file_size(dir_ / "src/Game/vemo_b_kor_game_07/Art/ball.png"));
  EXPECT_NE(picture->thread, std::this_thread::get_id());
}

TEST_F(PackageTest, LoadFailuresEndTheOperationWithAClearError) {
  struct Case {
    const char* what;
    std::string prefab_text;
    std::string object;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"no such object", kPrefab, "vemo_b_kor_game_99", "no object named \"vemo_b_kor_game_99\""},
      {"bad JSON", "{\"objects\": [", "vemo_b_kor_game_07", "vemo_b_kor_game_07.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write(dir_ / "src" / "Game" / "vemo_b_kor_game_07.json", c.prefab_text);
    // Rewrites the bundle from the text just written. It is a sound zip in both cases, so open()
    // succeeds and the failure has to come from the load.
    tobarin::pack::write_bundle(bundle_, {{"Game/vemo_b_kor_game_07.json", dir_ / "src/Game/vemo_b_kor_game_07.json"}});
    auto package = Package::open(bundle_);
    auto op = package->load_object_async(c.object);
    wait(op);
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(op->prefab(), nullptr);
    EXPECT_NE(op->error().find(c.expected), std::string::npos) << op->error();
  }
}

TEST_F(PackageTest, DamagedFilesFailClearly) {
  // A zip keeps its directory at the end of the file, so the first half of the bundle has none and
  // cannot be opened.
  const auto size = fs::file_size(bundle_);
  std::string bytes;
  {
    std::ifstream in(bundle_, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Truncated, not a zip, missing: open refuses with the file named.
  write(dir_ / "truncated.bundle", bytes.substr(0, size / 2));
  write(dir_ / "text.bundle", "this is not a package");
  for (const char* name : {"truncated.bundle", "text.bundle", "missing.bundle"}) {
    SCOPED_TRACE(name);
    try {
      Package::open(dir_ / name);
      ADD_FAILURE() << "opened";
    } catch (const PackageError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }

  // Corrupt data inside an entry (the PNG is stored, so its bytes sit in the file as they are).
  const auto at = bytes.find("IDAT");
  ASSERT_NE(at, std::string::npos);
  // The chunk's data starts 4 bytes after the start of its name, so at + 8 is the fifth data byte.
  // XOR with a non-zero value is certain to change it, while the length and the zip directory stay
  // as they were. The entry then no longer matches its stored checksum.
  bytes[at + 8] = static_cast<char>(bytes[at + 8] ^ 0x5A);
  write(dir_ / "corrupt.bundle", bytes);
  // Opening still succeeds, because the damage lies in an entry's data. The load finds it when it
  // reads the picture the prefab names.
  auto package = Package::open(dir_ / "corrupt.bundle");
  auto op = package->load_object_async("vemo_b_kor_game_07");
  wait(op);
  ASSERT_TRUE(op->failed());
  EXPECT_NE(op->error().find("Game/vemo_b_kor_game_07/Art/ball.png"), std::string::npos) << op->error();
  EXPECT_NE(op->error().find("damaged"), std::string::npos) << op->error();
  EXPECT_FALSE(package->read("Game/vemo_b_kor_game_07/Art/ball.png").has_value());
  try {
    package->check_entries();
    ADD_FAILURE() << "a damaged entry passed the check";
  } catch (const PackageError& e) {
    EXPECT_NE(std::string(e.what()).find("Game/vemo_b_kor_game_07/Art/ball.png"), std::string::npos) << e.what();
  }
  EXPECT_NO_THROW(Package::open(bundle_)->check_entries()) << "the sound package passes";
}

TEST_F(PackageTest, EntriesTooLargeToReadAheadAreReadWhenAskedFor) {
  // Larger than one entry of the read-ahead; stored, as media are.
  std::string big(17u << 20, '\0');
  // Scattered values instead of zeros, because zeros would also match a buffer that was never
  // filled. The size, 17u << 20, is 17,825,792 bytes.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 2654435761u) >> 13);
  write(dir_ / "src" / "Game" / "vemo_b_kor_game_07" / "song.ogg", big);
  tobarin::pack::write_bundle(bundle_, {{"Game/vemo_b_kor_game_07.json", dir_ / "src/Game/vemo_b_kor_game_07.json"},
                                        {"Game/vemo_b_kor_game_07/Art/ball.png",
                                         dir_ / "src/Game/vemo_b_kor_game_07/Art/ball.png"},
                                        {"Game/vemo_b_kor_game_07/song.ogg", dir_ / "src/Game/vemo_b_kor_game_07/song.ogg"}});
  engine::Runtime runtime;
  auto package = Package::open(bundle_);
  package->mount(runtime.resources());
  // The prefab does not name the song, and its size must not make the load fail either.
  auto op = package->load_object_async("vemo_b_kor_game_07");
  wait(op);
  ASSERT_FALSE(op->failed()) << op->error();
  EXPECT_NO_THROW(package->check_entries());
  auto song = runtime.resources().read_bytes("Game/vemo_b_kor_game_07/song.ogg");
  ASSERT_TRUE(song.has_value());
  // Compared inside EXPECT_TRUE so that a mismatch does not print 17 MiB of bytes.
  EXPECT_TRUE(std::string(song->begin(), song->end()) == big);
  package->close();
}

// The names climb out of the root, start at the file system's root, use a backslash, or hold a
// control character. Game/../../evil.json begins harmlessly: the first .. only returns to the root
// and the second leaves it, so checking the start of a name is not enough.
TEST_F(PackageTest, UnsafeEntryNamesAreRefused) {
  const std::vector<std::string> names = {"../evil.json", "/etc/evil.json", "Game\\evil.json", "Game/../../evil.json",
                                         "Game/e\x01vil.json"};
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    // The pack tool refuses to write such a name ...
    EXPECT_THROW(tobarin::pack::write_bundle(dir_ / "refused.bundle", {{name, dir_ / "src/Game/vemo_b_kor_game_07.json"}}),
                 std::runtime_error);
    // ... and a package made elsewhere with one does not open.
    const fs::path file = dir_ / "unsafe.bundle";
    // ZIP_CREATE opens an archive that already exists, so without the removal the previous round's
    // name would still be inside and could cause the refusal.
    fs::remove(file);
    int code = 0;
    zip* z = zip_open(file.c_str(), ZIP_CREATE, &code);
    ASSERT_NE(z, nullptr);
    // The final 0 tells libzip not to free the buffer, which is a string literal. The data must
    // stay valid until zip_close, when it is written.
    zip_source_t* src = zip_source_buffer(z, "{}", 2, 0);
    // A good entry goes in first, so a check that looked only at the first name would miss the bad
    // one.
    ASSERT_GE(zip_file_add(z, "Game/ok.json", zip_source_buffer(z, "{}", 2, 0), 0), 0);
    ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_RAW), 0);
    // The archive reaches the disk only here, so this must succeed before open() can say anything
    // about the name.
    ASSERT_EQ(zip_close(z), 0);
    try {
      Package::open(file);
      ADD_FAILURE() << "opened";
    } catch (const PackageError& e) {
      EXPECT_NE(std::string(e.what()).find("unsafe name"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
