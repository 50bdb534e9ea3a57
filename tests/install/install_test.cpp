// The program as `cmake --install` lays it out, run from its prefix: its files, its links, the
// desktop validators, and a journey with no service address (it serves itself).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/app_driver.hpp"
#include "core/volume_list.hpp"

namespace fs = std::filesystem;

namespace {

// The prefix is fixed when the tests are built, so the install step has to have filled it before
// they run; the tests only read from it.
const fs::path kPrefix = TOBARIN_INSTALL_PREFIX;
// The desktop entry, the metainfo and the icons are looked up under this name. The package test
// further down writes it out literally, so a change here has to be made there too.
constexpr const char* kAppId = "kr.tobarin.Hangul";

// Standard output of a shell command, and its exit status.
std::pair<std::string, int> run(const std::string& command) {
  // The command's error output is folded in with 2>&1, so a failed expectation can print what the
  // tool complained about. The redirection is glued to the end of the string and so covers just
  // the last command of a sequence.
  std::string out;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  // -1 cannot be an exit status, so it fails a check for 0 without being mistaken for a tool's own
  // answer.
  if (!p) return {"", -1};
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // The pipe is read to its end first, as a child still writing to a closed pipe would be killed
  // by SIGPIPE. pclose gives a wait status rather than the exit code: on Linux an exit with 3
  // comes back as 768, which WEXITSTATUS turns into 3 again. A command ended by a signal counts as
  // -1.
  const int status = ::pclose(p);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// command -v is built into the shell and exits with 0 just when the name can be run, so asking
// needs no further tool.
bool have(const std::string& tool) { return run("command -v " + tool).second == 0; }

std::string read_text(const fs::path& file) {
  // Binary mode keeps the bytes as they are, which the PNG header and the bundle comparison rely
  // on. A file that cannot be opened reads as "", so callers check that it exists first.
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Install, FilesGoWhereADebianSystemLooksForThem) {
  const std::string id = kAppId;
  for (const std::string& rel : std::vector<std::string>{"bin/tobarin", "lib/tobarin/libengine_media.so", "lib/tobarin/libengine_core.so", "lib/tobarin/libapp_app.so",
        "share/tobarin/appdata/Scenes", "share/tobarin/content-server/service",
        "share/tobarin/content-server/content/07/AssetBundleInfo.sha256",
        "share/applications/" + id + ".desktop", "share/metainfo/" + id + ".metainfo.xml",
        "share/icons/hicolor/scalable/apps/" + id + ".svg", "share/man/man6/tobarin.6.gz"}) {
    EXPECT_TRUE(fs::exists(kPrefix / rel)) << rel;
  }
  for (int size : {48, 64, 128, 256, 512}) {
    const std::string n = std::to_string(size);
    const fs::path icon = kPrefix / "share/icons/hicolor" / (n + "x" + n) / "apps" / (std::string(kAppId) + ".png");
    // Ends the test here, because a missing icon would read as "" and the substr(1, 3) below would
    // throw on it.
    ASSERT_TRUE(fs::exists(icon)) << icon;
    // PNG header: width and height, big-endian, at bytes 16 and 20.
    const std::string head = read_text(icon).substr(0, 24);
    // Byte 0 of a PNG is the non-text byte 0x89, so the letters start at 1.
    ASSERT_EQ(head.substr(1, 3), "PNG");
    // Each byte passes through unsigned char before it is widened: the width 128 is stored as 00
    // 00 00 80, and a signed 0x80 would turn negative and spoil the sum. The width 256 is 00 00 01
    // 00, so the third byte gives 1 << 8 = 256.
    auto be = [&](std::size_t at) {
      return (static_cast<unsigned char>(head[at]) << 24) | (static_cast<unsigned char>(head[at + 1]) << 16) |
             (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
    };
    EXPECT_EQ(be(16), size) << icon;
    EXPECT_EQ(be(20), size) << icon;
  }
  EXPECT_FALSE(fs::exists(kPrefix / "share/tobarin/appdata/Fonts")) << "fonts come from the font packages";
}

// Every binary finds its libraries relative to itself, never in the build tree.
TEST(Install, RunPathsAreRelativeToTheBinaries) {
  // A machine without the tool skips the test rather than failing it, for the installation itself
  // is not at fault.
  if (!have("readelf")) GTEST_SKIP() << "readelf (binutils) is installed by scripts/deps";
  std::vector<fs::path> files{kPrefix / "bin/tobarin"};
  for (const auto& e : fs::directory_iterator(kPrefix / "lib/tobarin")) files.push_back(e.path());
  for (const fs::path& f : files) {
    const auto [out, rc] = run("readelf -d '" + f.string() + "'");
    ASSERT_EQ(rc, 0) << out;
    // Searches the whole dynamic section, so the build folder is caught in either form of run
    // path, RPATH or RUNPATH, and in a library name.
    EXPECT_EQ(out.find(TOBARIN_BINARY_DIR), std::string::npos) << f << " points into the build tree:\n" << out;
    if (f.filename() == "tobarin") {
      // The loader replaces $ORIGIN with the folder of the running binary, so the prefix can be
      // moved as a whole. The libraries are held just to the check above.
      EXPECT_NE(out.find("[$ORIGIN/../lib/tobarin]"), std::string::npos) << out;
    }
  }
  const auto [ldd, rc] = run("ldd '" + (kPrefix / "bin/tobarin").string() + "'");
  EXPECT_EQ(ldd.find("not found"), std::string::npos) << ldd;
  // The loader puts the binary's folder in place of $ORIGIN and leaves the ".." standing, so the
  // expected path must keep "bin/../lib" too; a normalised path would not be found in the output.
  EXPECT_NE(ldd.find((kPrefix / "bin/../lib/tobarin/libengine_core.so").string()), std::string::npos) << ldd;
}

TEST(Install, DesktopEntryAndMetainfoPassTheirValidators) {
  // Either tool missing skips both halves of the test.
  if (!have("desktop-file-validate") || !have("appstreamcli"))
    GTEST_SKIP() << "desktop-file-utils and appstream are installed by scripts/deps";
  const fs::path desktop = kPrefix / "share/applications" / (std::string(kAppId) + ".desktop");
  const auto [d_out, d_rc] = run("desktop-file-validate '" + desktop.string() + "'");
  EXPECT_EQ(d_rc, 0) << d_out;
  // Hints pass: the menu lists the program under both Education and Game, as the peers do.
  EXPECT_EQ(d_out.find("error:"), std::string::npos) << d_out;
  // run() merges both streams, so a complaint is found whichever one the validator writes it to.
  EXPECT_EQ(d_out.find("warning:"), std::string::npos) << d_out;
  EXPECT_NE(read_text(desktop).find("Categories=Education;Game;KidsGame;"), std::string::npos);
  const fs::path metainfo = kPrefix / "share/metainfo" / (std::string(kAppId) + ".metainfo.xml");
  // --no-net keeps the validator from fetching the links in the file, so the result does not
  // depend on a connection.
  const auto [m_out, m_rc] = run("appstreamcli validate --no-net --pedantic '" + metainfo.string() + "'");
  EXPECT_EQ(m_rc, 0) << m_out;
}

class InstalledProgram : public E2E {};

// Started as from the menu: no service address, so the program serves its installed copy;
// every volume is offered, and volume 7 downloads from that copy, is checked and opens.
TEST_F(InstalledProgram, PlaysVolume7DownloadedFromItsOwnCopy) {
  ::setenv("XDG_PICTURES_DIR", (dir / "pictures").c_str(), 1);
  // The last argument is the installed binary's path, so the run exercises the prefix and not the
  // program in the build tree.
  App app(data(), {}, (kPrefix / "bin/tobarin").string());
  app.to_shelf();
  const Json use =
      app.ok({{"cmd", "get"}, {"path", "DataManager"}, {"component", "DataManager"}, {"field", "bookUseList"}})["value"];
  // The size is settled before the loop indexes the list. Volumes count from 1 and the list from
  // 0, so volume 7 is entry 6.
  ASSERT_EQ(use.size(), static_cast<std::size_t>(volume_list::kCount));
  for (int v = 1; v <= volume_list::kCount; ++v) EXPECT_EQ(use[static_cast<std::size_t>(v - 1)], 1) << "volume " << v << " is offered";
  ASSERT_TRUE(app.active("Page_0/Items/Book_07/Download_Btn"));
  app.download_and_play("07");
  const Json logs = app.ok({{"cmd", "logs"}, {"since", 0}})["lines"];
  // The text stops right after the colon, so whatever port the service was given matches.
  EXPECT_NE(logs.dump().find("embedded service: http://127.0.0.1:"), std::string::npos);
  // The program has ended, with status 0, before its data folder is compared below.
  EXPECT_EQ(app.quit(), 0);
  // What was installed into the data folder is the installed copy, byte for byte.
  const fs::path copy = kPrefix / "share/tobarin/content-server/content/07/vemo_b_kor_game_07.bundle";
  const fs::path installed = data() / "Data/07/vemo_b_kor_game_07.bundle";
  // file_size throws on a missing file, so its absence is reported here first.
  ASSERT_TRUE(fs::exists(installed));
  EXPECT_EQ(fs::file_size(installed), fs::file_size(copy));
  // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both bundles in full when they differ.
  EXPECT_TRUE(read_text(installed) == read_text(copy));
}

}  // namespace

// The two Debian packages CPack makes: the program with its dependencies, and its content.
TEST(Packages, TheProgramAndItsContentWithTheirDependencies) {
#ifdef TOBARIN_SANITIZED
  GTEST_SKIP() << "the packages are made from the normal build; the sanitizer build checks the installed program "
                  "itself (packaging its instrumented libraries takes a minute and tells nothing more)";
#endif
  if (!have("cpack") || !have("dpkg-deb") || !have("dpkg-shlibdeps"))
    GTEST_SKIP() << "cmake and dpkg-dev are installed by scripts/deps";
  // The process id keeps two runs at the same time out of each other's folder; the removal after
  // it clears what an earlier process with the same id may have left.
  const fs::path out = fs::temp_directory_path() / ("tobarin_packages_" + std::to_string(::getpid()));
  fs::remove_all(out);
  const auto [log, rc] = run("cpack -G DEB --config '" + std::string(TOBARIN_BINARY_DIR) + "/CPackConfig.cmake' -B '" +
                             out.string() + "'");
  ASSERT_EQ(rc, 0) << log;
  const std::string version = TOBARIN_VERSION;
  // The names follow Debian's package_version_architecture: version 1.2 would give
  // tobarin_1.2_amd64.deb and tobarin-data_1.2_all.deb. The program is therefore expected as an
  // amd64 build, while the content fits any architecture.
  const fs::path program = out / ("tobarin_" + version + "_amd64.deb");
  const fs::path data = out / ("tobarin-data_" + version + "_all.deb");
  ASSERT_TRUE(fs::exists(program) && fs::exists(data)) << log;

  // Asked for more than one field, dpkg-deb puts the field name before each value, which the
  // searches below count on. The newline after "tobarin" keeps "tobarin-data" from passing for it.
  const std::string program_info = run("dpkg-deb --field '" + program.string() + "' Package Depends").first;
  EXPECT_NE(program_info.find("Package: tobarin\n"), std::string::npos) << program_info;
  // The content must be of exactly the program's version. The libraries are searched as plain
  // text, so a name such as libavcodec matches with a version number behind it.
  for (const std::string& dependency : {"tobarin-data (= " + version + ")", std::string("fonts-nanum"),
                                       std::string("fonts-noto-color-emoji"), std::string("libsdl2-2.0-0"),
                                       std::string("libavcodec"), std::string("libcurl"), std::string("libcpp-httplib")})
    EXPECT_NE(program_info.find(dependency), std::string::npos) << dependency << " in\n" << program_info;
  const std::string data_info = run("dpkg-deb --field '" + data.string() + "' Package Architecture Depends").first;
  EXPECT_NE(data_info.find("Package: tobarin-data\n"), std::string::npos) << data_info;
  EXPECT_NE(data_info.find("Architecture: all"), std::string::npos) << data_info;

  const std::string program_files = run("dpkg-deb --contents '" + program.string() + "'").first;
  // The listing ends each line of a regular file with its path, so the added newline asks for the
  // whole name and not for the start of a longer one.
  for (const char* file :
       {"./usr/bin/tobarin", "./usr/lib/tobarin/libengine_media.so", "./usr/lib/tobarin/libapp_app.so",
        "./usr/share/applications/kr.tobarin.Hangul.desktop", "./usr/share/metainfo/kr.tobarin.Hangul.metainfo.xml",
        "./usr/share/icons/hicolor/48x48/apps/kr.tobarin.Hangul.png", "./usr/share/man/man6/tobarin.6.gz"})
    EXPECT_NE(program_files.find(std::string(file) + "\n"), std::string::npos) << file;
  // No newline here: a single entry anywhere below that folder is enough to fail.
  EXPECT_EQ(program_files.find("./usr/share/tobarin/"), std::string::npos) << "the content is the other package's";
  const std::string data_files = run("dpkg-deb --contents '" + data.string() + "'").first;
  EXPECT_NE(data_files.find("./usr/share/tobarin/content-server/content/07/vemo_b_kor_game_07.bundle\n"),
            std::string::npos);
  EXPECT_NE(data_files.find("./usr/share/tobarin/appdata/Scenes/"), std::string::npos);
  EXPECT_EQ(data_files.find("./usr/bin/"), std::string::npos);
  // A failed ASSERT above returns before this, so the packages then stay on disk to be looked at.
  fs::remove_all(out);
}
