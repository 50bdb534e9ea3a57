/*
 * Runs the real downloader in a headless app against a content server on loopback and checks what
 * a request for volume 5 leaves behind: files, stored arrays, shelf state, log lines and toasts. A
 * test publishes a version into the server's folder, calls launch to restart server and app, then
 * request to step frames until the download cover is hidden again or the scene changes. Temp
 * folder, site and data folder outlive a launch, so a second launch sees what an earlier one
 * stored. Publishing and tampering therefore come before launch, while app statics and network
 * state are changed after it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <optional>
#include <regex>

#include "content_app.hpp"
#include "content_site.hpp"
#include "engine/automation/server.hpp"
#include "engine/device/dialogs.hpp"
#include "engine/device/services.hpp"
#include "engine/store/store.hpp"

namespace {

using namespace content_test;
using tobarin::serve::Fault;

// Compared to the shown toast as whole strings, so the line break and the uneven spacing are part
// of the expectation. The last two start alike but stand for different endings: a network that
// went away and a file that could not be fetched, checked or saved.
constexpr const char* kNoNetwork = "네트워크에 연결되어 있지 않습니다.\n잠시 후 다시 시도하여 주십시요.";
constexpr const char* kInfoIncomplete = "AssetBundleInfo.txt 다운로드에 실패하였습니다.";
constexpr const char* kNetworkLost = "다운로드에 실패하였습니다. 네트워크 미접속.";
constexpr const char* kFileFailed = "다운로드에 실패하였습니다.네트워크 에러";

// The transfer folder holds nothing but parts cut off, each with its resume note.
bool only_resumable_parts(const fs::path& folder) {
  // A missing folder gives an empty snapshot and passes, so this also holds after a failure that
  // came before any transfer.
  for (const auto& [name, bytes] : snapshot(folder)) {
    // A part and its note must come as a pair; either one alone is reported as a leftover.
    const bool part = name.ends_with(".part") && fs::exists(folder / (name + ".resume"));
    // ".resume" is 7 characters: "1.part.resume" has 13, so the first 6 give "1.part", the file
    // the note belongs to.
    const bool note = name.ends_with(".part.resume") && fs::exists(folder / name.substr(0, name.size() - 7));
    if (!part && !note) {
      ADD_FAILURE() << "left in the transfer folder: " << name;
      return false;
    }
  }
  return true;
}

// A key with no stored array reads as an empty vector; the callers' at(4) then throws and fails
// the test instead of reading out of bounds.
std::vector<int> stored(const char* key) { return engine::store::values().load_int_array(key).value_or(std::vector<int>{}); }

// Fixture holding one temp folder with three things in it: the server's tree, the app's data
// folder and the access log. launch may be called several times in a test; everything on disk
// carries over between launches.
class DownloaderTest : public testing::Test {
 protected:
  // The folder is named after the running test, so tests of this fixture do not share files.
  DownloaderTest()
      : tmp_(testing::UnitTest::GetInstance()->current_test_info()->name()),
        site_(tmp_.path() / "server"),
        app_(tmp_.path() / "data") {}


  // Volume numbers count from 1 and array indices from 0: folder "05" belongs to index 4 in the
  // stored arrays and in the request.
  fs::path volume_folder() const { return app_.data_dir() / "Data" / "05"; }
  fs::path access_log() const { return tmp_.path() / "access.log"; }

  // Starts tobarin-serve with `faults` (on `port`, or any free one) and launches the app against it.
  void launch(std::vector<Fault> faults = {}, bool offline = false, int port = 0) {
    // The app goes first, so that no client is still connected when the old server is destroyed;
    // the old server goes before the new one starts, so that its port can be asked for again.
    app_.stop();
    server_.reset();
    server_ = serve(site_.root(), std::move(faults), access_log(), port);
    engine::Config config;
    config.offline = offline;
    // The address is known only once the server has started, because port 0 lets it pick a free
    // one. The lambda takes a copy and sets it after the app state exists but before the shelf
    // scene is loaded.
    const std::string address = server_->url() + "/content/";
    app_.launch(config, ContentApp::with_prepare([address](DataManager& dm) {
                  dm.webFileAddress = address;
                  dm.subPath[4] = VolumeSite::kPath;
                }));
  }

  // A request for volume 5 run to its end; the toast shown along the way, if any.
  std::optional<std::string> request(const std::function<void()>& each_frame = {}) {
    // The end of the request is read from the cover log, which launch empties. The last toast seen
    // wins if several are shown.
    app_.request_volume_5();
    std::optional<std::string> toast;
    auto watch = [&] {
      if (auto t = engine::device::current_toast()) toast = t->message;
      if (each_frame) each_frame();
    };
    // Looks once before the first frame, since run_until steps before it asks and a toast raised
    // by the call itself belongs to the result too.
    watch();
    EXPECT_TRUE(app_.run_until([&] {
      // Frame callbacks reach for the shelf's item, which is there only while the shelf scene is
      // active; once the volume has opened they are no longer called.
      if (app_.scene() == kShelf) watch();
      return app_.cover().shown_then_hidden() || app_.scene() != kShelf;
    }));
    return toast;
  }

  // Installs version `version` of volume 5 through a whole download.
  void install(int version) {
    // Publishing replaces the server's whole volume folder, so files a test added for an earlier
    // version are gone afterwards.
    site_.publish(version);
    launch();
    request();
    // A download that ends on the shelf can also be a failed one, so the item's state and the
    // stored version are what prove the install.
    ASSERT_EQ(app_.item()->currentBookState, BookItemState::Play);
    ASSERT_EQ(stored("bookVersion").at(4), version);
  }

  // The placed game root of the container, once it is there; its child names the version.
  std::string opened_version() {
    // Package loading runs on worker threads, so every frame also sleeps a millisecond of real
    // time. If the container or its game root does not show up in 10000 frames the result is an
    // empty string, which fails the caller's comparison with "v3" without touching a null object.
    if (!app_.run_until([&] {
          Scene_Controll* c = app_.scene() == kContainer ? app_.container() : nullptr;
          return c && c->currentGameObject;
        }, 10000, true))
      return "";
    engine::Object* root = app_.container()->currentGameObject.get();
    // The game root's first child carries the marker that publish wrote into the package, for
    // example "v3" for version 3.
    return root->child_count() ? root->child(0)->name() : "";
  }

  ~DownloaderTest() override { app_.stop(); }  // the client lets go of the server first

  // Order matters: site_ and app_ are built from tmp_'s path, and since members are destroyed in
  // reverse, the folder is removed after app and server are gone.
  TempDir tmp_;
  VolumeSite site_;
  std::unique_ptr<tobarin::serve::ContentServer> server_;
  ContentApp app_;
};

// The reference run for a first install: files, store, item, log, progress and requests are all
// checked here, and later tests look at just what differs.
TEST_F(DownloaderTest, FirstDownloadOfVolumeFiveInstallsFilesAndStoresVersion) {
  site_.publish(3, 300 * 1024);
  launch();
  ASSERT_FALSE(fs::exists(volume_folder()));
  std::vector<float> progress;
  request([&] {
    // Values are taken while the bar is visible, since the bar is hidden again when the download
    // ends.
    if (auto* bar = app_.item()->download_Bar.get(); bar && bar->object()->active_self()) progress.push_back(bar->value());
  });

  // No check list was published here, so the server's folder holds just the package, the sound
  // file and the info file, and the two folders must match exactly.
  EXPECT_EQ(snapshot(volume_folder()), snapshot(site_.folder())) << "every listed file and the info file arrived";
  EXPECT_FALSE(fs::exists(volume_folder().string() + ".staging"));
  EXPECT_FALSE(fs::exists(volume_folder().string() + ".download"));
  // Twelve volumes, with index 4 holding volume 5; the zeros show that no other volume's record
  // was touched.
  EXPECT_EQ(stored("bookVersion"), (std::vector<int>{0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(stored("bookDownLoad"), (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(app_.app_state()->bookDownLoadList[4], 1);
  BookState_Controller* item = app_.item();
  EXPECT_EQ(item->currentBookState, BookItemState::Play);
  EXPECT_TRUE(item->play_Btn->object()->active_self());
  EXPECT_FALSE(item->download_Bar->object()->active_self());
  EXPECT_TRUE(item->download_Btn->is_interactable());
  EXPECT_EQ(app_.scene(), kShelf) << "a finished download does not open the volume";
  EXPECT_TRUE(app_.logged("에셋 다운로드 폴더 생성됨  : " + volume_folder().string()));
  EXPECT_TRUE(app_.logged("처음 받음!!"));
  EXPECT_TRUE(app_.logged("모든 에셋번들 다운로드 완료"));

  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << "the bar only moves forward";
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);

  const auto info = requests_for(access_log(), "vemo_05/AssetBundleInfo.txt");
  ASSERT_EQ(info.size(), 1u);
  // The info request carries a number of at least nine digits as requestTime; the quote after it
  // closes the logged request line, and the status follows.
  EXPECT_TRUE(std::regex_search(info[0], std::regex(R"(AssetBundleInfo\.txt\?requestTime=\d{9,}" 200)"))) << info[0];
  EXPECT_EQ(requests_for(access_log(), "vemo_05/vemo_b_kor_game_05.bundle\" 200").size(), 1u);

  // The next launch reads what was stored.
  launch();
  EXPECT_EQ(app_.app_state()->bookVersionList[4], 3);
  EXPECT_EQ(app_.app_state()->bookDownLoadList[4], 1);
}

TEST_F(DownloaderTest, UnchangedVersionOpensWithoutDownloading) {
  // The server still offers version 3 at the second launch, so the request compares equal versions
  // and goes straight to opening.
  install(3);
  const auto before = snapshot(volume_folder());
  launch();
  request();
  EXPECT_EQ(opened_version(), "v3");
  EXPECT_TRUE(app_.logged("버젼이 같음 => Contents CallBack"));
  EXPECT_EQ(app_.app_state()->nextSceneName, "vemo_b_kor_game_05");
  // launch resets partNum to 1, so the 5 must come from this request.
  EXPECT_EQ(DataManager::partNum, 5);
  // The access log spans both launches; a second fetch would show up as a second line.
  EXPECT_EQ(requests_for(access_log(), "vemo_b_kor_game_05.bundle").size(), 1u) << "only the first install fetched it";
  EXPECT_EQ(snapshot(volume_folder()), before);
}

TEST_F(DownloaderTest, ARecordedVersionWithoutItsFilesDownloadsAgain) {
  for (const bool remove_folder : {true, false}) {
    SCOPED_TRACE(remove_folder ? "folder removed" : "folder emptied");
    // Wipes the data folder so that the second pass installs from nothing instead of meeting what
    // the first pass left.
    fs::remove_all(app_.data_dir());
    install(3);
    // Both ways of losing the files are tried, because a check that the folder exists would be
    // satisfied by the emptied one.
    if (remove_folder) {
      fs::remove_all(volume_folder());
    } else {
      for (const auto& entry : fs::directory_iterator(volume_folder())) fs::remove_all(entry.path());
    }
    launch();
    EXPECT_FALSE(request().has_value());
    EXPECT_TRUE(app_.logged("설치 기록은 있으나 파일이 없음 : " + volume_folder().string()));
    // The stored version equals the server's, so comparing versions alone would have taken the
    // opening path.
    EXPECT_FALSE(app_.logged("버젼이 같음 => Contents CallBack"));
    EXPECT_EQ(app_.scene(), kShelf);
    EXPECT_EQ(snapshot(volume_folder()), snapshot(site_.folder()));
    EXPECT_EQ(stored("bookVersion").at(4), 3);
  }
}

TEST_F(DownloaderTest, TitleSongTabOpensTheVideoThroughTheLoadingScene) {
  install(3);
  launch();
  // Must come after launch, which sets the tab index back to 0, and before request, which reads
  // it.
  DataManager::isFirstTabIndex = 1;
  request();
  // request returns as soon as the shelf is left, so the loading scene may still be some frames
  // away. That scene is a bare marker object here, so the test ends at the names handed over in
  // the app state.
  ASSERT_TRUE(app_.run_until([&] { return app_.scene() == kLoading; }, 600));
  DataManager* dm = app_.app_state();
  EXPECT_EQ(dm->nextSceneName, "vemo_b_kor_Video");
  EXPECT_EQ(dm->backSceneName, "vemo_b_kor_Main");
  EXPECT_EQ(dm->videoUrl, "vemo_b_kor_titleSong.mp4");
  EXPECT_EQ(dm->currentVideoType, VideoType::Title);
  EXPECT_TRUE(app_.logged("Tab2 !!!! Contents"));
}

TEST_F(DownloaderTest, ChangedServerVersionDownloadsAgainEvenWhenLower) {
  struct Case {
    int installed, server;
  };
  // One server version above and one below the installed 3: the test for a new version is that the
  // numbers differ, so going from 3 to 2 downloads as well.
  for (const Case c : {Case{3, 4}, Case{3, 2}}) {
    SCOPED_TRACE(std::to_string(c.installed) + " -> " + std::to_string(c.server));
    fs::remove_all(app_.data_dir());
    install(c.installed);
    site_.publish(c.server);
    launch();
    const auto toast = request();
    EXPECT_EQ(toast, "새로운 버젼이 있습니다.");
    EXPECT_TRUE(app_.logged("새로운 버젼!!"));
    EXPECT_EQ(stored("bookVersion").at(4), c.server);
    // Equality with the server's folder also shows that no file of the old version stayed behind.
    EXPECT_EQ(snapshot(volume_folder()), snapshot(site_.folder()));
    EXPECT_EQ(app_.item()->currentBookState, BookItemState::Play);
  }
}

// Each failure of a request, for a first download and for an update of an installed
// version 3 to version 4.
struct FailureCase {
  const char* name;
  std::vector<Fault> faults;
  bool offline;
  bool cut_network;  // the network goes away once the second file is on its way
  const char* toast;  // nullptr: "다운로드 오류 : " and the error text
  // Runs after publish, which would overwrite its change, and before launch.
  std::function<void(VolumeSite&)> tamper = {};  // spoils the published version
};

constexpr const char* kBundlePath = "/content/vemo_05/vemo_b_kor_game_05.bundle";

// Flips a byte inside the first entry's compressed data: the directory still reads.
void damage_package(VolumeSite& site) {
  // Uses the layout of a ZIP local file header: 30 fixed bytes, with the length of the name at 26
  // and of the extra field at 28, then the data. The name "Game/vemo_b_kor_game_05.json" has 28
  // bytes, so without an extra field the data starts at 58 and byte 62 is changed.
  const fs::path file = site.folder() / VolumeSite::kBundle;
  std::string bytes = read_text(file);
  // Little-endian 16-bit read. Going through unsigned char keeps bytes from 0x80 up from turning
  // into negative values that would fill the upper bits of the sum.
  const auto u16 = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  const std::size_t data = 30 + u16(26) + u16(28);
  // XOR with a nonzero value is certain to change the byte, and the file keeps its length, so a
  // size check cannot notice the damage.
  bytes[data + 4] = static_cast<char>(bytes[data + 4] ^ 0x5a);
  write_text(file, bytes);
}

// Replaces the published info file with `text`.
std::function<void(VolumeSite&)> info_file(std::string text) {
  // The text is captured by copy because the returned function is kept in the static case table,
  // long after the argument is gone.
  return [text](VolumeSite& site) { site.publish_info(text); };
}

// The check list as published, then one byte of the sound file changed on the server.
void corrupt_after_manifest(VolumeSite& site) {
  // The digests must be taken before the byte changes; the other way round the list would match
  // the changed file. Flipping one bit keeps the size, which leaves the digest as the telling
  // difference.
  site.publish_manifest();
  const fs::path file = site.folder() / "sound" / "voice.dat";
  std::string bytes = read_text(file);
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
  write_text(file, bytes);
}

// The game's package and `n` - 1 further names.
std::vector<std::string> many_files(std::size_t n) {
  // The package comes first, then names numbered from 1: many_files(1001) ends with
  // "sound/1000.dat". None of these extra files is published, so the case is about the length of
  // the list and not about fetching it.
  std::vector<std::string> files = {VolumeSite::kBundle};
  while (files.size() < n) files.push_back("sound/" + std::to_string(files.size()) + ".dat");
  return files;
}

// The expected toast tells the stages apart. A failed request for the info file or check list
// shows the error text (nullptr here); an info reply that gives no usable list shows
// kInfoIncomplete; a file that cannot be fetched or verified, or a check list that does not fit,
// shows kFileFailed.
const std::vector<FailureCase>& failure_cases() {
  static const std::vector<FailureCase> cases = {
      {"offline", {}, true, false, kNoNetwork},
      {"info server error", {{Fault::Kind::status, "/content/vemo_05/AssetBundleInfo.txt", 500}}, false, false, nullptr},
      {"info not complete", {{Fault::Kind::status, "/content/vemo_05/AssetBundleInfo.txt", 304}}, false, false,
       kInfoIncomplete},
      {"network lost", {{Fault::Kind::rate, "/content/vemo_05/sound/", 64 * 1024}}, false, true, kNetworkLost},
      {"file server error", {{Fault::Kind::status, "/content/vemo_05/sound/", 503}}, false, false, kFileFailed},
      {"file missing", {{Fault::Kind::status, "/content/vemo_05/sound/", 404}}, false, false, kFileFailed},
      {"file truncated", {{Fault::Kind::drop_after, "/content/vemo_05/sound/", 5000}}, false, false, kFileFailed},
      {"file stalled", {{Fault::Kind::stall, "/content/vemo_05/sound/", 0}}, false, false, kFileFailed},
      {"package cut without a length", {{Fault::Kind::cut_unsized, kBundlePath, 100}}, false, false, kFileFailed},
      {"package length understated", {{Fault::Kind::short_length, kBundlePath, 120}}, false, false, kFileFailed},
      {"package damaged", {}, false, false, kFileFailed, damage_package},
      {"package not a package", {}, false, false, kFileFailed,
       [](VolumeSite& site) { write_text(site.folder() / VolumeSite::kBundle, filler(4096, 7)); }},
      {"package without the game root", {}, false, false, kFileFailed,
       [](VolumeSite& site) {
         // A well-formed package under the right file name, but with the root of volume 4 inside:
         // it reads without error and must still be refused.
         write_package(site.folder() / VolumeSite::kBundle, "vemo_b_kor_game_04", "v4", site.root() / "work");
       }},
      {"captive portal", {{Fault::Kind::portal, "/", 0}}, false, false, kInfoIncomplete},
      {"a byte changed against the manifest", {}, false, false, kFileFailed, corrupt_after_manifest},
      {"a listed file the manifest does not name", {}, false, false, kFileFailed,
       [](VolumeSite& site) { site.publish_manifest({VolumeSite::kBundle}); }},
      {"manifest not in sha256sum's format", {}, false, false, kFileFailed,
       [](VolumeSite& site) { write_text(site.folder() / "AssetBundleInfo.sha256", "<html>login</html>\n"); }},
      {"manifest server error", {{Fault::Kind::status, "/content/vemo_05/AssetBundleInfo.sha256", 500}}, false, false,
       nullptr, [](VolumeSite& site) { site.publish_manifest(); }},
      {"info without files", {}, false, false, kInfoIncomplete, info_file(info_text(4, {}))},
      {"info without the game package", {}, false, false, kInfoIncomplete, info_file(info_text(4, {"sound/voice.dat"}))},
      {"info with Ver 0", {}, false, false, kInfoIncomplete, info_file(info_text(0, {VolumeSite::kBundle}))},
      {"info with a negative Ver", {}, false, false, kInfoIncomplete, info_file(info_text(-4, {VolumeSite::kBundle}))},
      {"info with a Ver that is no number", {}, false, false, kInfoIncomplete,
       info_file("[VerSion]\nVer = four\n[AssetBundleInfo]\nBundle0 = vemo_b_kor_game_05.bundle\n")},
      {"info without Ver", {}, false, false, kInfoIncomplete,
       info_file("[AssetBundleInfo]\nBundle0 = vemo_b_kor_game_05.bundle\n")},
      {"info empty", {}, false, false, kInfoIncomplete, info_file("")},
      {"info listing 1001 files", {}, false, false, kInfoIncomplete, info_file(info_text(4, many_files(1001)))},
      {"info stalled", {{Fault::Kind::stall, "/content/vemo_05/AssetBundleInfo.txt", 0}}, false, false, nullptr},
  };
  return cases;
}

TEST_F(DownloaderTest, EachFailureKeepsInstalledStateAndShowsItsToast) {
  for (const bool update : {false, true}) {
    for (const FailureCase& c : failure_cases()) {
      SCOPED_TRACE(std::string(c.name) + (update ? " (update)" : " (first download)"));
      fs::remove_all(app_.data_dir());
      if (update) install(3);
      // Empty for a first download, where the folder does not exist yet; the later comparison then
      // demands that the failure created no file there.
      const auto installed = snapshot(volume_folder());
      // An update needs a number other than the installed 3, or the request would open the volume
      // instead of downloading. The sound file of 512 KB takes about 8 seconds at the 64 KB per
      // second of the "network lost" case, which leaves time to cut the network midway.
      site_.publish(update ? 4 : 3, 512 * 1024);
      if (c.tamper) c.tamper(site_);

      launch(c.faults, c.offline);
      // Taken after launch and before the request, so the comparison below covers what the request
      // itself changed.
      const auto versions = stored("bookVersion");
      const BookItemState before = app_.item()->currentBookState;
      // Parts are named by position in the info file's list, counted from 0: "1.part" is the sound
      // file, the second entry.
      const fs::path part = volume_folder().string() + ".download/1.part";
      const auto toast = request([&] {
        std::error_code ec;
        // The reachability check makes the cut happen once. file_size reports an error as a huge
        // value, so a part that does not exist yet would pass the test for more than 0 bytes; the
        // error code rules that out.
        if (c.cut_network && engine::device::is_reachable() && fs::file_size(part, ec) > 0 && !ec) {
          const std::string reply =
              engine::automation::handle_line(app_.runtime(), R"({"cmd": "set_network", "reachable": false})");
          ASSERT_NE(reply.find("\"ok\":true"), std::string::npos) << reply;
        }
      });

      ASSERT_TRUE(toast.has_value());
      if (c.toast) {
        EXPECT_EQ(*toast, c.toast);
      } else {
        // The error text differs by case, so it just has to be there: the toast must be longer
        // than its fixed prefix.
        EXPECT_TRUE(toast->starts_with("다운로드 오류 : ") && toast->size() > std::string("다운로드 오류 : ").size()) << *toast;
      }
      EXPECT_TRUE(app_.logged("Error :" + *toast));
      EXPECT_EQ(snapshot(volume_folder()), installed) << "the installed package and info file are untouched";
      EXPECT_FALSE(fs::exists(volume_folder().string() + ".staging"));
      EXPECT_TRUE(only_resumable_parts(volume_folder().string() + ".download"));
      EXPECT_EQ(stored("bookVersion"), versions);
      // After a failed update the request goes on to open the installed package; after a failed
      // first download there is nothing to open, and the shelf must be usable again with the item
      // as it was.
      if (update) {
        EXPECT_EQ(opened_version(), "v3") << "the previously installed package opens";
      } else {
        EXPECT_EQ(app_.scene(), kShelf);
        EXPECT_EQ(app_.item()->currentBookState, before);
        EXPECT_TRUE(app_.item()->download_Btn->object()->active_self());
        EXPECT_TRUE(app_.item()->download_Btn->is_interactable());
        EXPECT_FALSE(app_.cover().shown());
        EXPECT_EQ(stored("bookDownLoad").at(4), 0);
      }
    }
  }
}

struct ResumeCase {
  const char* name;
  bool changed;  // the file changes on the server between the two attempts
};

TEST_F(DownloaderTest, AFileCutAtNinetyPercentResumesWithARangeAndAChangedOneStartsOver) {
  constexpr std::size_t kSize = 4u << 20;
  // Whole-number division comes first: 4194304 / 10 = 419430, times 9 = 3774870 bytes. The
  // remainder to fetch is thus 419434 bytes.
  constexpr std::size_t kCut = kSize / 10 * 9;
  const fs::path part = volume_folder().string() + ".download/1.part";
  for (const ResumeCase& c : {ResumeCase{"unchanged", false}, ResumeCase{"changed between attempts", true}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(app_.data_dir());
    // The request counts below are meant for one pass, so each pass starts a new log.
    fs::remove(access_log());
    site_.publish(3, kSize);
    site_.publish_manifest();
    // Every reply of the sound file is cut after 90% of the file's bytes; a second's worth of
    // rate lets the bar be seen on the way.
    launch({{Fault::Kind::drop_after, "/content/vemo_05/sound/", static_cast<long long>(kCut)},
            {Fault::Kind::rate, "/content/vemo_05/sound/", static_cast<long long>(kSize)}});
    EXPECT_EQ(request(), std::optional<std::string>(kFileFailed));
    ASSERT_EQ(fs::file_size(part), kCut) << "what arrived stays for the next attempt";
    EXPECT_EQ(stored("bookDownLoad").at(4), 0);

    // What the installed sound file must equal in the end: the published bytes, or the replacement
    // below.
    std::string served = read_text(site_.folder() / "sound" / "voice.dat");
    if (c.changed) {
      // A new file, shorter than the cut so that the whole of it gets through.
      served = filler(kSize / 2, 77);
      write_text(site_.folder() / "sound" / "voice.dat", served);
      // The check list has to follow the replaced file, or the second attempt would fail on the
      // digest instead of starting over.
      site_.publish_manifest();
    }
    engine::device::clear_dialogs();  // the first attempt's toast
    // Two files, half the bar each: a continued sound file never shows less than its kept 90%.
    std::vector<float> bar;
    // There is no launch in between: the same server answers both attempts, so its address stays
    // the same and bytes_sent lists both replies.
    const auto toast = request([&] {
      if (auto* b = app_.item()->download_Bar.get(); b && b->object()->active_self()) bar.push_back(b->value());
    });
    if (!c.changed) {
      // With the package done the bar stands at 0.5, and a sound file continued at 90% brings it
      // to 0.95. A value strictly between the two would mean that the file was counted from zero
      // again.
      for (float v : bar) EXPECT_FALSE(v > 0.5f + 1e-4f && v < 0.5f + 0.5f * 0.9f - 1e-4f) << "bar at " << v;
    }
    EXPECT_FALSE(toast.has_value()) << *toast;
    EXPECT_EQ(app_.item()->currentBookState, BookItemState::Play);
    EXPECT_EQ(stored("bookVersion").at(4), 3);
    EXPECT_TRUE(read_text(volume_folder() / "sound" / "voice.dat") == served);
    EXPECT_FALSE(fs::exists(volume_folder().string() + ".download"));

    const auto lines = requests_for(access_log(), "vemo_05/sound/voice.dat");
    ASSERT_EQ(lines.size(), 2u);
    const auto sent = server_->bytes_sent("/content/vemo_05/sound/voice.dat");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], kCut);
    if (c.changed) {
      // Status 200 is a full reply and 206 a partial one, so the status shows whether the kept
      // part was continued.
      EXPECT_NE(lines[1].find("\" 200 "), std::string::npos) << lines[1];
      EXPECT_EQ(sent[1], served.size()) << "the changed file came whole";
      EXPECT_FALSE(app_.logged("이어받기 : sound/voice.dat"));
    } else {
      EXPECT_NE(lines[1].find("\" 206 "), std::string::npos) << lines[1];
      EXPECT_EQ(sent[1], kSize - kCut) << "only the last tenth went over the wire again";
      EXPECT_TRUE(app_.logged("이어받기 : sound/voice.dat from byte " + std::to_string(kCut)));
    }
  }
}

TEST_F(DownloaderTest, CancelStopsTheTransferKeepsItsPartAndTheNextRequestResumesIt) {
  // 1 MB at 64 KB per second would take about 16 seconds, so the cancel below meets a transfer
  // that is well under way.
  site_.publish(3, 1 << 20);
  site_.publish_manifest();
  launch({{Fault::Kind::rate, "/content/vemo_05/sound/", 64 * 1024}});
  const fs::path part = volume_folder().string() + ".download/1.part";
  // Started by hand because request would run on until the download had ended.
  app_.request_volume_5();
  ASSERT_TRUE(app_.run_until([&] {
    std::error_code ec;
    return fs::file_size(part, ec) > 0 && !ec;
  }));
  app_.downloader()->CancelDownload();

  // No frame is stepped between the cancel and these checks: the shelf, the item and the cover
  // must be back when the call returns.
  EXPECT_TRUE(app_.logged("다운로드 취소 : " + volume_folder().string()));
  EXPECT_TRUE(app_.cover().shown_then_hidden()) << "the shelf is given back";
  EXPECT_FALSE(app_.downloader()->ShelfTaken());
  BookState_Controller* item = app_.item();
  EXPECT_EQ(item->currentBookState, BookItemState::NoDownLoad);
  EXPECT_TRUE(item->download_Btn->object()->active_self());
  EXPECT_TRUE(item->download_Btn->is_interactable());
  EXPECT_FALSE(item->download_Bar->object()->active_self());
  // The network side may end the transfer later than the call returns. The part's size is read
  // after that, as it could still grow until then.
  ASSERT_TRUE(app_.run_until([] { return !engine::net::transfers_in_flight(); }));
  EXPECT_FALSE(engine::device::current_toast().has_value()) << "a cancel is no failure";
  EXPECT_EQ(app_.scene(), kShelf);
  EXPECT_EQ(stored("bookDownLoad").at(4), 0);
  const auto kept = fs::file_size(part);
  EXPECT_TRUE(fs::exists(part.string() + ".resume"));
  EXPECT_FALSE(fs::exists(volume_folder().string() + ".staging"));

  // The next run, at the same address and now at full speed, continues the part.
  launch({}, false, server_->port());
  // The app was started anew, so the position to continue from can come only from the part and the
  // note on disk.
  EXPECT_FALSE(request().has_value());
  EXPECT_EQ(app_.item()->currentBookState, BookItemState::Play);
  EXPECT_TRUE(app_.logged("이어받기 : sound/voice.dat from byte " + std::to_string(kept)));
  EXPECT_EQ(stored("bookVersion").at(4), 3);
  auto published = snapshot(site_.folder());
  // The check list is used for checking but not installed, so it is taken out before the folders
  // are compared.
  published.erase("AssetBundleInfo.sha256");
  EXPECT_EQ(snapshot(volume_folder()), published);
}

// The check list is asked for together with the info file, and the files may be asked for
// before the flow reaches them; whichever reply comes first, each file is fetched once, the
// files are taken in their listed order and a listed digest is still matched.
struct OverlapCase {
  const char* name;
  const char* delayed;  // the reply held back for a while
  bool manifest;
  bool corrupt;  // the sound file changes after its digest was listed
};

// The info file and the check list are delayed in turn, with and without a digest that no longer
// matches. Four listed files leave two behind the sound file that may already be in transfer when
// it is refused.
TEST_F(DownloaderTest, FilesAskedForAheadAreTakenInOrderOnceAndChecked) {
  const std::vector<std::string> files = {VolumeSite::kBundle, "sound/voice.dat", "movie/a.dat", "movie/b.dat"};
  for (const OverlapCase& c : {OverlapCase{"check list before the info file", "AssetBundleInfo.txt", true, false},
                               OverlapCase{"check list after the info file", "AssetBundleInfo.sha256", true, false},
                               OverlapCase{"no check list", "AssetBundleInfo.txt", false, false},
                               OverlapCase{"changed file, list first", "AssetBundleInfo.txt", true, true},
                               OverlapCase{"changed file, list last", "AssetBundleInfo.sha256", true, true}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(app_.data_dir());
    fs::remove(access_log());
    site_.publish(3, 256 * 1024);
    write_text(site_.folder() / "movie" / "a.dat", filler(96 * 1024, 11));
    write_text(site_.folder() / "movie" / "b.dat", filler(32 * 1024, 12));
    site_.publish_info(info_text(3, files));
    fs::remove(site_.folder() / "AssetBundleInfo.sha256");
    // Written last because it reads the files to compute their digests.
    if (c.manifest) site_.publish_manifest(files);
    // Same length but other content than when the digest was taken, so the reply looks complete
    // and the digest alone gives it away.
    if (c.corrupt) write_text(site_.folder() / "sound" / "voice.dat", filler(256 * 1024, 99));
    launch({{Fault::Kind::delay, std::string("/content/vemo_05/") + c.delayed, 150}});
    const std::size_t log_start = engine::log::record_size();

    const auto toast = request();

    // Collects the success lines in the order they were logged; their numbers count from 1 in the
    // order of the list.
    std::vector<std::string> taken;
    for (const auto& line : engine::log::record_since(log_start))
      if (line.text.starts_with("에셋번들 다운로드 성공 : ")) taken.push_back(line.text);
    if (c.corrupt) {
      EXPECT_EQ(toast, std::optional<std::string>(kFileFailed));
      EXPECT_TRUE(app_.logged("받은 파일 손상 : SHA-256 of sound/voice.dat"));
      // The package is first in the list and passes; the sound file is second and fails, so no
      // later file may be reported as taken.
      EXPECT_EQ(taken, (std::vector<std::string>{"에셋번들 다운로드 성공 : 1번째"}));
      // The files asked for ahead were cancelled; once the worker has ended them, none of them
      // moved into place behind the clean-up.
      ASSERT_TRUE(app_.run_until([] { return !engine::net::transfers_in_flight(); }));
      EXPECT_TRUE(only_resumable_parts(volume_folder().string() + ".download"));
      EXPECT_EQ(stored("bookDownLoad").at(4), 0);
      continue;
    }
    EXPECT_FALSE(toast.has_value()) << *toast;
    EXPECT_EQ(taken, (std::vector<std::string>{"에셋번들 다운로드 성공 : 1번째", "에셋번들 다운로드 성공 : 2번째",
                                               "에셋번들 다운로드 성공 : 3번째", "에셋번들 다운로드 성공 : 4번째"}));
    auto published = snapshot(site_.folder());
    published.erase("AssetBundleInfo.sha256");
    EXPECT_EQ(snapshot(volume_folder()), published);
    EXPECT_EQ(stored("bookVersion").at(4), 3);
    // The closing quote ends the match at the end of the requested path, so exactly that file is
    // counted.
    for (const auto& f : files) EXPECT_EQ(requests_for(access_log(), "vemo_05/" + f + "\"").size(), 1u) << f;
  }
}

TEST_F(DownloaderTest, NamesAsLongAsTheFileSystemAllowsDownload) {
  // 251 to 255 bytes: no room for a suffix on the name itself.
  const std::vector<std::string> names = {"sound/" + std::string(247, 'v') + ".dat", std::string(251, 'a'),
                                          std::string(255, 'b')};
  site_.publish(3);
  // No longer listed below, so it would not be downloaded and the folders could not match.
  fs::remove(site_.folder() / "sound" / "voice.dat");
  std::vector<std::string> listed = {VolumeSite::kBundle};
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Sizes of 1000, 1001 and 1002 bytes with different seeds make files that ended up under each
    // other's names visible.
    write_text(site_.folder() / names[i], filler(1000 + i, static_cast<unsigned>(i)));
    listed.push_back(names[i]);
  }
  site_.publish_info(info_text(3, listed));
  launch();
  request();
  EXPECT_EQ(stored("bookVersion").at(4), 3);
  EXPECT_TRUE(snapshot(volume_folder()) == snapshot(site_.folder())) << "every file arrived under its name";
}

TEST_F(DownloaderTest, AWriteThatFailsShowsTheFileToastAndLogsTheCause) {
  install(3);
  const auto installed = snapshot(volume_folder());
  site_.publish(4, 512 * 1024);
  launch();
  // Files may grow to 256 KB: the 512 KB file fails as on a full disk ("File too large").
  std::signal(SIGXFSZ, SIG_IGN);
  // With the signal ignored, a write past the limit returns an error; the default action would end
  // the test process.
  rlimit before{};
  ::getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  // Lowers the soft limit alone. The hard limit stays, so the old value can be set again without
  // extra rights as soon as the request is over.
  small.rlim_cur = 256 * 1024;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const auto toast = request();
  ::setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(toast, kFileFailed) << "the child sees the message the download failures show";
  EXPECT_TRUE(app_.logged("저장 실패 : cannot write"));
  EXPECT_TRUE(app_.logged(" bytes free on "));
  // The limit is back to normal here, and the installed version 3 must open as if no update had
  // been tried.
  EXPECT_EQ(opened_version(), "v3");
  EXPECT_EQ(snapshot(volume_folder()), installed);
  EXPECT_EQ(stored("bookVersion").at(4), 3);
}

TEST_F(DownloaderTest, OtherPlatformsLogFailuresWithoutToast) {
  site_.publish(3);
  // Set up without the fixture's launch, which has no way to choose the platform. No server
  // address is given to the app, as the request is expected to end at the missing network.
  server_ = serve(site_.root(), {}, access_log());
  engine::Config config;
  config.offline = true;
  config.platform = "ios";
  app_.launch(config, ContentApp::Launch{});
  EXPECT_FALSE(request().has_value());
  EXPECT_TRUE(app_.logged(std::string("Error :") + kNoNetwork));
}

TEST_F(DownloaderTest, UnsafeNamesAreRefusedBeforeAnythingIsWritten) {
  const std::vector<std::string> names = {"../escape.bin", "../../escape.bin", "/tmp/escape.bin", "sub\\escape.bin",
                                          "", "a/../../escape.bin", "bad\x01name.bin", "./", "sound//voice.dat"};
  for (const std::string& bad : names) {
    SCOPED_TRACE("name \"" + bad + "\"");
    fs::remove_all(app_.data_dir());
    site_.publish(3);
    // The usable package comes first and the bad name second. That the package is not fetched
    // either shows that the whole list is checked before the first file is asked for.
    site_.publish_info(info_text(3, {VolumeSite::kBundle, bad}));
    // Removes the lines of the previous pass, so that the check for no package request speaks of
    // this name alone.
    fs::remove(access_log());
    launch();
    const auto toast = request();
    EXPECT_EQ(toast, kFileFailed);
    EXPECT_TRUE(app_.logged("Bundle1 = \"" + bad + "\""));
    EXPECT_TRUE(snapshot(volume_folder()).empty()) << "nothing was written into the volume folder";
    EXPECT_FALSE(fs::exists(volume_folder().string() + ".staging"));
    // These are the places the names would lead to from the volume folder: "../escape.bin" to
    // Data, "../../escape.bin" to the data folder itself, and the third check looks one level
    // higher still.
    EXPECT_FALSE(fs::exists(app_.data_dir() / "Data" / "escape.bin"));
    EXPECT_FALSE(fs::exists(app_.data_dir() / "escape.bin"));
    EXPECT_FALSE(fs::exists(tmp_.path() / "escape.bin"));
    EXPECT_TRUE(requests_for(access_log(), VolumeSite::kBundle).empty()) << "no package file was fetched";
    EXPECT_EQ(stored("bookDownLoad").at(4), 0);
  }
}

// What may be found where the downloader keeps its transfers: each is replaced, nothing is
// written through a link, and the download succeeds.
struct PlantedCase {
  const char* name;
  // Gets the path of the transfer folder and that of a file elsewhere. The parent folder of the
  // second exists by then, the file itself does not.
  std::function<void(const fs::path& transfers, const fs::path& outside)> plant;
};

TEST_F(DownloaderTest, AFileOrLinkWhereTransfersGoIsReplacedNotFollowed) {
  const PlantedCase cases[] = {
      {"a file named like the transfer folder",
       [](const fs::path& transfers, const fs::path&) { write_text(transfers, "not a folder"); }},
      {"the transfer folder a link to a folder elsewhere",
       [](const fs::path& transfers, const fs::path& outside) {
         // The data folder was just wiped, and a link can only be made in a folder that exists.
         fs::create_directories(transfers.parent_path());
         fs::create_symlink(outside.parent_path(), transfers);
       }},
      {"a kept part a link to a file elsewhere",
       [](const fs::path& transfers, const fs::path& outside) {
         // A part cut off for real, then swapped for a link to a file of the same size.
         const fs::path part = transfers / "1.part";
         // The size matches the 102400 bytes that were kept and the resume note stays in place, so
         // the link passes for the real part unless its type is looked at.
         write_text(outside, std::string(fs::file_size(part), 'o'));
         fs::remove(part);
         fs::create_symlink(outside, part);
       }},
  };
  const fs::path outside = tmp_.path() / "elsewhere" / "outside.bin";
  for (const PlantedCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(app_.data_dir());
    fs::remove_all(outside.parent_path());
    fs::create_directories(outside.parent_path());
    site_.publish(3, 256 * 1024);
    const fs::path transfers = volume_folder().string() + ".download";
    int port = 0;  // a kept part is continued only from the address it came from
    // The case is picked by the word "part" in its name, which the other two names do not contain;
    // keep that in mind when renaming.
    if (std::string(c.name).find("part") != std::string::npos) {
      launch({{Fault::Kind::drop_after, "/content/vemo_05/sound/", 100 * 1024}});
      ASSERT_EQ(request(), std::optional<std::string>(kFileFailed));
      ASSERT_EQ(fs::file_size(transfers / "1.part"), 100u * 1024);
      port = server_->port();
    }
    c.plant(transfers, outside);
    // Taken after planting, so the file written by the third case counts as the expected state.
    const auto planted = snapshot(outside.parent_path());
    // Slow enough that the sound file spends frames in transfer, each frame looked at.
    launch({{Fault::Kind::rate, "/content/vemo_05/sound/", 512 * 1024}}, false, port);
    // A toast left from the first attempt would otherwise be picked up by request as its own.
    engine::device::clear_dialogs();
    bool outside_touched = false;
    // Compared on each frame and not just at the end, so a write that is undone later is noticed
    // too.
    EXPECT_FALSE(request([&] { outside_touched = outside_touched || snapshot(outside.parent_path()) != planted; })
                     .has_value());
    EXPECT_EQ(stored("bookVersion").at(4), 3);
    EXPECT_EQ(snapshot(volume_folder()), snapshot(site_.folder()));
    EXPECT_FALSE(outside_touched) << "nothing was written outside the data folder";
    EXPECT_EQ(snapshot(outside.parent_path()), planted);
  }
}

TEST_F(DownloaderTest, LeftoverStagingFolderIsRemovedAtTheNextRequest) {
  install(3);
  const auto installed = snapshot(volume_folder());
  // What a run cut short between the two renames of a replacement leaves: the old copy
  // beside, no installed folder; and a half-staged new copy.
  fs::rename(volume_folder(), volume_folder().string() + ".previous");
  // Stale contents that must not be mistaken for an install: the text "whole" is no package, and
  // the part below has no resume note.
  write_text(volume_folder().string() + ".staging/vemo_b_kor_game_05.bundle", "whole");
  write_text(volume_folder().string() + ".download/1.part", "half");
  launch();
  request();
  // The stored version still equals the server's 3, so this opens without a download, provided the
  // copy set aside has been put back as the volume folder.
  EXPECT_EQ(opened_version(), "v3");
  EXPECT_EQ(snapshot(volume_folder()), installed);
  EXPECT_FALSE(fs::exists(volume_folder().string() + ".staging"));
  EXPECT_FALSE(fs::exists(volume_folder().string() + ".download"));
  EXPECT_FALSE(fs::exists(volume_folder().string() + ".previous"));
}

TEST_F(DownloaderTest, RequestWithoutItemLeavesTheShelfAlone) {
  site_.publish(2);
  launch();
  // The three null arguments are the button, the progress bar and the item that the shelf would
  // pass.
  app_.downloader()->AssetBundle_Content_Checking(4, nullptr, nullptr, nullptr);
  // Without an item the cover gives no sign of the end, so request cannot be used here; the log
  // line marks it instead.
  ASSERT_TRUE(app_.run_until([&] { return app_.logged("모든 에셋번들 다운로드 완료"); }));
  // Two more frames give a late change of the cover the chance to show up before the check.
  app_.step(2);
  EXPECT_TRUE(app_.cover().changes.empty()) << "no item: the download cover is not touched";
  // The item was not part of the request, so it keeps its state although the new version is
  // already stored.
  EXPECT_EQ(app_.item()->currentBookState, BookItemState::NoDownLoad);
  EXPECT_EQ(stored("bookVersion").at(4), 2);
}

}  // namespace
