/*
 * Opens volumes in the container scene and checks which game root gets placed, or which message
 * appears when a package cannot be used. The helpers at the top write documents, pictures and
 * packages, sound or deliberately bad; install lays out a downloaded volume on disk, and open
 * launches the app, chooses the volume and runs until a root or a dialog is there. Files therefore
 * have to be in place before open. The chosen volume, the cover flag, the probe's counters and the
 * prefetch switch are shared state that outlives a single open.
 */
#include <gtest/gtest.h>

#include "content_app.hpp"
#include "content_site.hpp"
#include "engine/core/registry.hpp"
#include "engine/device/dialogs.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/register_types.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_memory.hpp"
#include "tools/pack/art.hpp"
#include "tests/support/crafted_png.hpp"
#include "tests/support/crafted_zip.hpp"
#include "tools/pack/bundle.hpp"

namespace {

using namespace content_test;

// The lambda runs while the program's globals are set up, so SpriteRenderer is registered before a
// test reads a document that names it. The bool exists just to trigger it.
const bool kRenderTypesRegistered = [] {
  engine::render::register_types(engine::TypeRegistry::global());
  return true;
}();

using test_support::png_claiming;

// A package of `root` whose document is `document`, with further entries (name, bytes).
void write_package_of(const fs::path& out, const std::string& root, const std::string& document,
                      const std::vector<std::pair<std::string, std::string>>& extra, const fs::path& work) {
  // write_bundle takes files, so each text is first written to a work file. Extras are stored
  // under their index, because their entry names contain slashes, and the work folders carry the
  // root's name so that packages of different roots do not overwrite each other.
  std::vector<tobarin::pack::BundleEntry> entries;
  const fs::path doc = work / ("doc_" + root) / (root + ".json");
  write_text(doc, document);
  entries.push_back({"Game/" + root + ".json", doc});
  for (std::size_t i = 0; i < extra.size(); ++i) {
    const fs::path file = work / ("extra_" + root) / std::to_string(i);
    write_text(file, extra[i].second);
    entries.push_back({extra[i].first, file});
  }
  tobarin::pack::write_bundle(out, entries);
}

// The game root with `depth` objects nested one inside the other.
std::string nested_document(const std::string& root, std::size_t depth) {
  // Each of the `depth` openings is matched by one "]}", and the last line closes the root's
  // children, the root, the objects array and the document. Plain loops keep this function itself
  // from recursing, even at a depth of 50000.
  std::string text = R"({"objects": [{"id": 1, "name": ")" + root + R"(", "children": [)";
  for (std::size_t i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
  for (std::size_t i = 0; i < depth; ++i) text += "]}";
  return text + "]}]}";
}

// The game root showing the picture Game/<root>/picture.png.
std::string picture_document(const std::string& root) {
  return R"({"objects": [{"id": 1, "name": ")" + root + R"(", "children": [{"name": "Picture", "components": [)" +
         R"({"type": "SpriteRenderer", "fields": {"sprite": "Game/)" + root + R"(/picture.png"}}]}]}]})";
}

// Notes, as the game root enters the world, whether pictures were still being decoded ahead:
// the first frame of the page would wait for them.
class PictureProbe : public engine::Component {
 public:
  // Static, because the probe is created from a document and the test holds no pointer to it. Both
  // values have to be reset before each open.
  static inline int placed = 0;
  static inline bool decodes_pending_when_placed = false;

 protected:
  // Read in awake, at the moment of placing; a check made later could find the workers finished
  // and miss the wait.
  void awake() override {
    ++placed;
    decodes_pending_when_placed = engine::render::texture_memory::decodes_pending();
  }
};

// Registered under this name so that the document below can ask for it as a component type.
const bool kProbeRegistered = [] {
  engine::TypeRegistry::global().add<PictureProbe>("PictureProbe");
  return true;
}();

// A game root with a picture of its own and the probe.
std::string probed_picture_document(const std::string& root) {
  return R"({"objects": [{"id": 1, "name": ")" + root + R"(", "children": [{"name": "Picture", "components": [)" +
         R"({"type": "SpriteRenderer", "fields": {"sprite": "Game/)" + root + R"(/picture.png"}}]},)" +
         R"({"name": "Probe", "components": [{"type": "PictureProbe"}]}]}]})";
}

// write_png writes to a path, so the picture takes a detour through a temporary file that is
// removed once its bytes are read. The process id keeps parallel runs from sharing that file.
std::string png_of(int width, int height) {
  const fs::path file = fs::temp_directory_path() / ("container_png_" + std::to_string(::getpid()) + ".png");
  tobarin::pack::ArtRenderer art({});
  tobarin::pack::write_png(art.render(engine::Json{{"size", {width, height}},
                                                   {"layers", {{{"shape", "circle"}, {"radius", 200}, {"color", "#FF0000"}}}}}),
                           file);
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(file);
  return bytes;
}

// Pads to two digits: 4 gives "vemo_b_kor_game_04" and 12 gives "vemo_b_kor_game_12".
std::string game_root(int volume) { return "vemo_b_kor_game_" + std::string(volume < 10 ? "0" : "") + std::to_string(volume); }

class ContainerTest : public testing::Test {
 public:
  ContainerTest() : tmp_(testing::UnitTest::GetInstance()->current_test_info()->name()), app_(tmp_.path() / "data") {
    // Built-in game roots of volumes 1, 4 and 7.
    for (int v : {1, 4, 7}) write_text(appdata() / "Game" / (game_root(v) + ".json"), game_root_document(game_root(v), "builtin"));
  }

  fs::path appdata() const { return tmp_.path() / "appdata"; }
  fs::path volume_folder(int volume) const { return app_.data_dir() / "Data" / (volume < 10 ? "0" + std::to_string(volume) : std::to_string(volume)); }

  // A downloaded package of `volume` as the downloader leaves it.
  void install(int volume) {
    // The info file lists the bundle and extra.dat, so taking either away afterwards makes the
    // volume incomplete.
    const std::string bundle = game_root(volume) + ".bundle";
    write_package(volume_folder(volume) / bundle, game_root(volume), "package", tmp_.path() / "work");
    write_text(volume_folder(volume) / "extra.dat", "extra");
    write_text(volume_folder(volume) / "AssetBundleInfo.txt", info_text(2, {bundle, "extra.dat"}));
  }

  // Opens the container for `volume` as the shelf does, and runs until a game root is
  // placed or a dialog is up.
  void open(int volume, ContentsPlayType play = ContentsPlayType::Main) {
    ContentApp::Launch how;
    how.app_data = appdata();
    how.play = play;
    how.first = "vemo_b_kor_Start";
    app_.launch(engine::Config{}, how);
    // The loaders go into the launched app's resources, so this must follow launch and come before
    // the container asks for a picture.
    engine::render::install_loaders(app_.runtime().resources());
    if (decode_ahead_)  // as the render module does in a window
      app_.runtime().add_hook(engine::Phase::finish, [] { engine::render::texture_memory::end_frame(); });
    DataManager* dm = app_.app_state();
    // The volume and the root's name must be set before the change of scene, since the container
    // is told of them in no other way here.
    DataManager::partNum = volume;
    dm->nextSceneName = game_root(volume);
    dm->GoToLoad(kContainer);
    // A dialog ends the wait too, otherwise an unusable package would run to the limit. A failed
    // ASSERT leaves just this function, so the tests check currentGameObject again before they use
    // it.
    ASSERT_TRUE(app_.run_until([&] {
      Scene_Controll* c = app_.scene() == kContainer ? app_.container() : nullptr;
      return (c && c->currentGameObject) || engine::device::dialog_shown();
    }, 10000, true));
    app_.step();
  }

  // The marker child of the placed game root ("builtin" or "package").
  std::string placed_source() const {
    // Gives an empty string when there is no root or it has no child, so a comparison fails
    // instead of following a null pointer.
    engine::Object* root = app_.container()->currentGameObject.get();
    return root && root->child_count() ? root->child(0)->name() : "";
  }

  bool cover_up() const { return DataManager::isDupge; }

  // Pictures decoded ahead on workers, as in a window.
  void decode_ahead() {
    // Call this before open, which adds the end-of-frame hook only if the flag is already set.
    decode_ahead_ = true;
    engine::render::texture_memory::set_prefetch(true);
  }
  ~ContainerTest() override {
    // Prefetching is switched for the whole process, not for one app, so it is turned off again
    // for the tests that follow.
    if (decode_ahead_) engine::render::texture_memory::set_prefetch(false);
  }
  bool decode_ahead_ = false;

  // The app's data folder lies inside tmp_, so tmp_ must be declared first: members are built in
  // this order and destroyed in reverse, which ends the app before its folder's owner.
  TempDir tmp_;
  ContentApp app_;
};

TEST_F(ContainerTest, SampleVolumeComesFromBuiltInResourcesWithEmptyDataFolder) {
  open(1);
  Scene_Controll* c = app_.container();
  ASSERT_TRUE(c->currentGameObject);
  EXPECT_EQ(c->currentGameObject->name(), "vemo_b_kor_game_01");
  EXPECT_EQ(placed_source(), "builtin");
  EXPECT_EQ(c->currentGameObject->parent(), c->object());
  EXPECT_FALSE(cover_up());
  EXPECT_FALSE(c->objScale->active_self());
  EXPECT_FLOAT_EQ(c->objScale->parent()->transform().scale.x, 1.0f);
  EXPECT_FALSE(c->loading_Contaner->active_self());
  // Showing a built-in volume must not create the download folder.
  EXPECT_FALSE(fs::exists(app_.data_dir() / "Data"));
  EXPECT_TRUE(app_.logged("여기 탐!!!! vemo_b_kor_game_01"));
}

TEST_F(ContainerTest, DownloadedVolumeComesFromItsPackage) {
  // The fixture also wrote a built-in root for volume 4, so the "package" marker below proves that
  // the download was preferred.
  install(4);
  open(4);
  Scene_Controll* c = app_.container();
  ASSERT_TRUE(c->currentGameObject);
  EXPECT_EQ(c->currentGameObject->name(), "vemo_b_kor_game_04");
  EXPECT_EQ(placed_source(), "package");
  EXPECT_FALSE(cover_up());
  EXPECT_FLOAT_EQ(c->Slider->value(), 1.0f);
  EXPECT_FALSE(c->assetBundle) << "the package is closed once the game root exists";
  EXPECT_EQ(c->bookFolder, "04");
  EXPECT_EQ(c->assetFullFolder, volume_folder(4).string());
  EXPECT_TRUE(app_.logged("iniPath : Data/04/AssetBundleInfo.txt"));
  EXPECT_TRUE(app_.logged(volume_folder(4).string() + "/vemo_b_kor_game_04.bundle"));
}

TEST_F(ContainerTest, TestPlayTypeTakesBuiltInRootEvenWithPackage) {
  // Both sources exist again, as for volume 4, but with the Test play type the built-in root wins.
  install(7);
  open(7, ContentsPlayType::Test);
  ASSERT_TRUE(app_.container()->currentGameObject);
  EXPECT_EQ(app_.container()->currentGameObject->name(), "vemo_b_kor_game_07");
  EXPECT_EQ(placed_source(), "builtin");
}

TEST_F(ContainerTest, SecondPlacementDestroysTheFirstRoot) {
  open(1);
  Scene_Controll* c = app_.container();
  // A Ref turns null when its object is destroyed, so it can still be asked afterwards; a raw
  // pointer would dangle.
  engine::Ref<engine::Object> first = c->currentGameObject;
  c->SetScene(std::string("vemo_b_kor_game_07"));
  app_.step();
  EXPECT_FALSE(first) << "the first game root is gone";
  ASSERT_EQ(c->object()->child_count(), 1u);
  EXPECT_EQ(c->object()->child(0)->name(), "vemo_b_kor_game_07");
}

TEST_F(ContainerTest, TheGameRootIsPlacedOnceItsPicturesAreDecoded) {
  decode_ahead();
  // The same picture serves both sources: volume 1 reads it from the built-in folder, volume 5
  // from inside its package.
  const std::string picture = png_of(1200, 900);
  write_text(appdata() / "Game" / (game_root(1) + ".json"), probed_picture_document(game_root(1)));
  write_text(appdata() / "Game" / game_root(1) / "picture.png", picture);
  write_package_of(volume_folder(5) / "vemo_b_kor_game_05.bundle", game_root(5), probed_picture_document(game_root(5)),
                   {{"Game/vemo_b_kor_game_05/picture.png", picture}}, tmp_.path() / "work");
  write_text(volume_folder(5) / "AssetBundleInfo.txt", info_text(1, {"vemo_b_kor_game_05.bundle"}));
  for (const int volume : {1, 5}) {
    SCOPED_TRACE("volume " + std::to_string(volume));
    PictureProbe::placed = 0;
    // Starts as true, the failing value, so the check below passes only if awake has run and
    // written false.
    PictureProbe::decodes_pending_when_placed = true;
    open(volume);
    ASSERT_TRUE(app_.container()->currentGameObject);
    EXPECT_EQ(PictureProbe::placed, 1);
    EXPECT_FALSE(PictureProbe::decodes_pending_when_placed);
  }
}

TEST_F(ContainerTest, UnusablePackageShowsDialogWhoseButtonLeadsBackToTheShelf) {
  struct Case {
    const char* name;
    std::function<void(ContainerTest&)> damage;
    const char* logged;
  };
  // Each case spoils an otherwise complete volume 5. The fixture writes built-in roots for 1, 4
  // and 7, so there is none here that could stand in for the package.
  const std::vector<Case> cases = {
      {"no folder", [](ContainerTest&) {}, "is incomplete"},
      {"no info file", [](ContainerTest& t) { fs::remove(t.volume_folder(5) / "AssetBundleInfo.txt"); }, "is incomplete"},
      {"listed file missing", [](ContainerTest& t) { fs::remove(t.volume_folder(5) / "extra.dat"); },
       "경로 체크 실패 : "},
      {"damaged package", [](ContainerTest& t) { write_text(t.volume_folder(5) / "vemo_b_kor_game_05.bundle", "not a zip"); },
       "Failed to load AssetBundle"},
      {"package without the game root",
       [](ContainerTest& t) {
         // The package opens and its file list is right, but its root has another name, so the
         // failure comes at the lookup of the game root.
         write_package(t.volume_folder(5) / "vemo_b_kor_game_05.bundle", "other_root", "package", t.tmp_.path() / "work");
       },
       "volume cannot be shown"},
      {"scene data nested 50000 deep",
       [](ContainerTest& t) {
         write_package_of(t.volume_folder(5) / "vemo_b_kor_game_05.bundle", "vemo_b_kor_game_05",
                          nested_document("vemo_b_kor_game_05", 50000), {}, t.tmp_.path() / "work");
       },
       "nests deeper than"},
      {"objects nested 120 deep",
       [](ContainerTest& t) {
         // Each object adds two levels of JSON, itself and its children array. 120 objects
         // therefore get past the limit on text depth that stops 50000, and meet the separate
         // limit of 100 nested objects.
         write_package_of(t.volume_folder(5) / "vemo_b_kor_game_05.bundle", "vemo_b_kor_game_05",
                          nested_document("vemo_b_kor_game_05", 120), {}, t.tmp_.path() / "work");
       },
       "objects nest deeper than 100 levels"},
      {"picture claiming 30000 x 30000",
       [](ContainerTest& t) {
         write_package_of(t.volume_folder(5) / "vemo_b_kor_game_05.bundle", "vemo_b_kor_game_05",
                          picture_document("vemo_b_kor_game_05"),
                          {{"Game/vemo_b_kor_game_05/picture.png", png_claiming(30000, 30000)}}, t.tmp_.path() / "work");
       },
       "texture Game/vemo_b_kor_game_05/picture.png: not a picture"},
      {"picture claiming 16000 x 16000",
       [](ContainerTest& t) {
         // At four bytes a pixel this would decode to 16000 x 16000 x 4 = 1,024,000,000 bytes,
         // although the file itself is small.
         write_package_of(t.volume_folder(5) / "vemo_b_kor_game_05.bundle", "vemo_b_kor_game_05",
                          picture_document("vemo_b_kor_game_05"),
                          {{"Game/vemo_b_kor_game_05/picture.png", png_claiming(16000, 16000)}}, t.tmp_.path() / "work");
       },
       "texture Game/vemo_b_kor_game_05/picture.png: not a picture"},
      {"picture claiming 200000 x 200000",
       [](ContainerTest& t) {
         // The pixel count, 40,000,000,000, does not fit in 32 bits; a product held in such a type
         // would wrap round to a smaller number.
         write_package_of(t.volume_folder(5) / "vemo_b_kor_game_05.bundle", "vemo_b_kor_game_05",
                          picture_document("vemo_b_kor_game_05"),
                          {{"Game/vemo_b_kor_game_05/picture.png", png_claiming(200000, 200000)}}, t.tmp_.path() / "work");
       },
       "texture Game/vemo_b_kor_game_05/picture.png: not a picture"},
      // Memory budgets, shown with small files whose headers claim the huge sizes.
      {"scene document claiming 1 GB",
       [](ContainerTest& t) {
         // The entry has no content; just its claimed size is 1u << 30 = 1073741824 bytes, the
         // number the message repeats.
         write_text(t.volume_folder(5) / "vemo_b_kor_game_05.bundle",
                    test_support::zip_of({{"Game/vemo_b_kor_game_05.json", "", 1u << 30}}));
       },
       "entry \"Game/vemo_b_kor_game_05.json\" is 1073741824 bytes"},
      {"scene document claiming 32 MB",
       [](ContainerTest& t) {
         // 32u << 20 is 33554432 bytes. The message differs from that of the 1 GB claim, as scene
         // documents have a limit of their own below the one for entries in general.
         write_text(t.volume_folder(5) / "vemo_b_kor_game_05.bundle",
                    test_support::zip_of({{"Game/vemo_b_kor_game_05.json", "", 32u << 20}}));
       },
       "scene document \"Game/vemo_b_kor_game_05.json\" too large"},
      {"entry claiming 1 GB",
       [](ContainerTest& t) {
         // The document claims nothing unusual here; one oversized entry beside it is enough to
         // refuse the whole package.
         write_text(t.volume_folder(5) / "vemo_b_kor_game_05.bundle",
                    test_support::zip_of({{"Game/vemo_b_kor_game_05.json", game_root_document("vemo_b_kor_game_05", "package")},
                                          {"Game/vemo_b_kor_game_05/voice.ogg", "", 1u << 30}}));
       },
       "entry \"Game/vemo_b_kor_game_05/voice.ogg\" is 1073741824 bytes"},
      {"four pictures of 16384 x 4096",
       [](ContainerTest& t) {
         // One such picture takes 16384 x 4096 x 4 bytes = 256 MB, so four come to 1 GB against
         // the budget of 512 MB. It is their sum that the message speaks of.
         std::vector<std::pair<std::string, std::string>> pictures;
         for (int i = 0; i < 4; ++i)
           pictures.push_back({"Game/vemo_b_kor_game_05/p" + std::to_string(i) + ".png", png_claiming(16384, 4096)});
         write_package_of(t.volume_folder(5) / "vemo_b_kor_game_05.bundle", "vemo_b_kor_game_05",
                          picture_document("vemo_b_kor_game_05"), pictures, t.tmp_.path() / "work");
       },
       "its pictures decode to more than 512 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the last case left behind; "no folder" relies on this, since it skips install
    // and damages nothing.
    fs::remove_all(app_.data_dir());
    if (std::string(c.name) != "no folder") install(5);
    // The damage must come after install, which would write the good files over it, and before
    // open.
    c.damage(*this);
    open(5);

    const engine::device::Dialog* dialog = engine::device::current_dialog();
    // ASSERT, because the lines below follow the pointer.
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, DataManager::APP_NAME);
    EXPECT_EQ(dialog->message, Scene_Controll::kPackageProblemMessage);
    EXPECT_FALSE(cover_up()) << "the child sees the message, not the cover";
    EXPECT_FALSE(app_.container()->currentGameObject);
    EXPECT_TRUE(app_.logged(c.logged));

    ASSERT_TRUE(engine::device::press_dialog_button(Scene_Controll::kPackageProblemButton));
    // The way back leads through the loading scene, so the test stops there and reads the target
    // from nextSceneName. The next case launches the app afresh in open.
    ASSERT_TRUE(app_.run_until([&] { return app_.scene() == kLoading; }, 600));
    EXPECT_EQ(app_.app_state()->nextSceneName, "vemo_b_kor_Main");
  }
}

}  // namespace
