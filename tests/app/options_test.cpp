/*
 * Checks how command-line arguments and settings files turn into one configuration.
 * app::parse_options returns either ParsedOptions or OptionsError: parse_ok unwraps the first for
 * the good inputs, while the tests for bad input keep the variant and look for a fragment of its
 * one-line message. The SettingsFiles fixture writes real files into a folder of its own, and
 * their paths go to the parser in rising order of precedence. The last tests hold the keys against
 * the help text, man page and example file, and run the built program for its exit codes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <variant>

#include "app/options.hpp"

namespace {

// A failed parse is recorded with EXPECT, because ASSERT cannot be used in a function that returns
// a value. The default ParsedOptions handed back then lets the caller's checks run on, where
// std::get on the wrong alternative would throw.
app::ParsedOptions parse_ok(const std::vector<std::string>& args, const std::vector<std::string>& files = {}) {
  auto r = app::parse_options(args, files);
  EXPECT_TRUE(std::holds_alternative<app::ParsedOptions>(r));
  return std::holds_alternative<app::ParsedOptions>(r) ? std::get<app::ParsedOptions>(r) : app::ParsedOptions{};
}

TEST(Options, EveryFlagIsRead) {
  // Both spellings of a value are mixed here: "--data-dir" and "/d" are two arguments,
  // "--app-data=/a" is one.
  auto o = parse_ok({"--headless", "--automation", "--data-dir", "/d", "--app-data=/a", "--service-url",
                     "http://127.0.0.1:1", "--content-url", "http://127.0.0.1:2", "--offline", "--platform", "ios",
                     "--screen", "800x600", "--seed", "42", "--permissions", "deny-forever", "--storage-root",
                     "/s", "--log-file", "/l", "--fullscreen", "--no-parental-gate"});
  const auto& c = o.config;
  EXPECT_TRUE(c.headless && c.automation && c.offline && c.fullscreen);
  EXPECT_EQ(c.data_dir, "/d");
  EXPECT_EQ(c.app_data, "/a");
  EXPECT_EQ(c.service_url, "http://127.0.0.1:1");
  EXPECT_EQ(c.content_url, "http://127.0.0.1:2");
  EXPECT_EQ(c.platform, "ios");
  EXPECT_EQ(c.screen_width, 800);
  EXPECT_EQ(c.screen_height, 600);
  EXPECT_EQ(c.seed, 42u);
  EXPECT_TRUE(c.seed_set);
  EXPECT_EQ(c.permissions, "deny-forever");
  EXPECT_EQ(c.storage_root, "/s");
  EXPECT_EQ(c.log_file, "/l");
  EXPECT_FALSE(c.parental_gate);
  // Without arguments the defaults show through, so the 800 and the closed-off gate above did come
  // from the flags.
  EXPECT_EQ(parse_ok({}).config.screen_width, 1920);
  EXPECT_TRUE(parse_ok({}).config.parental_gate);
}

TEST(Options, BadArgumentsGiveOneClearLine) {
  // 10x10 has the right form, so its refusal shows that the size itself is checked too, under the
  // same message as the malformed "wide".
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--screen", "wide"}, "--screen must be WIDTHxHEIGHT"},
      {{"--screen", "10x10"}, "--screen must be WIDTHxHEIGHT"},
      {{"--seed", "-1"}, "--seed must be a whole number"},
      {{"--platform", "windows"}, "--platform must be android or ios"},
      {{"--permissions", "maybe"}, "--permissions must be grant, deny or deny-forever"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--sound", "loud"}, "--sound must be on or off"},
      {{"extra"}, "unknown argument 'extra'"},
  };
  for (const auto& [args, message] : cases) {
    auto r = app::parse_options(args);
    ASSERT_TRUE(std::holds_alternative<app::OptionsError>(r)) << message;
    const std::string& text = std::get<app::OptionsError>(r).message;
    // A fragment is matched, so the message may say more around it, but it must stay on one line.
    EXPECT_NE(text.find(message), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
  }
}

// Settings files in a temporary folder; each test writes the ones it needs.
class SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep this folder apart from those of other tests and
    // parallel runs.
    dir_ = std::filesystem::temp_directory_path() / ("tobarin_settings_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string file(const std::string& name, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file, so the returned path can be parsed at once. A second call with the same name replaces
    // the text, as the loop over bad.conf needs.
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  // No test creates this name, so the path stands for a settings file that is absent.
  std::string missing() const { return (dir_ / "missing.conf").string(); }
  std::filesystem::path dir_;
};

TEST_F(SettingsFiles, ALaterFileWinsAndTheCommandLineWinsOverAll) {
  const std::string system = file("system.conf",
                                  "# a classroom\nservice-url = http://school.example/\nfullscreen = true\n"
                                  "sound = off\nstorage-root = \"/srv/pictures\"\nscreen = 800x600\n");
  const std::string user = file("user.conf", "service-url = http://home.example/\nsound = on\n");
  // The absent file in the middle is passed over without an error. The later file overrides just
  // the keys it names: service-url and sound come from user.conf, while fullscreen, storage-root
  // and the 800x600 screen remain from system.conf.
  const auto c = parse_ok({}, {system, missing(), user}).config;
  EXPECT_EQ(c.service_url, "http://home.example/");
  EXPECT_TRUE(c.fullscreen);
  EXPECT_TRUE(c.sound);
  // The quotes around the path in the file are not part of the value.
  EXPECT_EQ(c.storage_root, "/srv/pictures");
  EXPECT_EQ(c.screen_width, 800);
  const auto flags = parse_ok({"--service-url", "http://cli.example/", "--sound", "off"}, {system, user}).config;
  EXPECT_EQ(flags.service_url, "http://cli.example/");
  EXPECT_FALSE(flags.sound);
  const std::string extra = file("extra.conf", "service-url = http://extra.example/\n");
  // A file named by --config ranks above those in the list: extra.example replaces home.example.
  EXPECT_EQ(parse_ok({"--config", extra}, {system, user}).config.service_url, "http://extra.example/");
  EXPECT_TRUE(parse_ok({}, {}).config.sound);
}

TEST_F(SettingsFiles, KioskIsFullscreenAndTheSwitchesReadEverySpelling) {
  // kiosk turns fullscreen on without a key of its own, and "yes" reads like "true".
  // no-parental-gate is a negated switch, so its value false leaves the gate on, while the bare
  // flag further down turns it off.
  const auto c = parse_ok({}, {file("k.conf", "kiosk = true\nhide-cursor = yes\nno-parental-gate = false\n")}).config;
  EXPECT_TRUE(c.kiosk && c.fullscreen && c.hide_cursor && c.parental_gate);
  const auto flags = parse_ok({"--kiosk", "--hide-cursor", "--no-parental-gate"}).config;
  EXPECT_TRUE(flags.kiosk && flags.fullscreen && flags.hide_cursor && !flags.parental_gate);
  EXPECT_FALSE(parse_ok({}, {file("f.conf", "fullscreen = false\n")}).config.fullscreen);
  // Unlike --headless, this switch accepts a value on the command line, which lets one run undo a
  // file's true.
  EXPECT_FALSE(parse_ok({"--fullscreen=false"}, {file("t.conf", "fullscreen = true\n")}).config.fullscreen);
}

TEST_F(SettingsFiles, AWrongFileGivesOneLineNamingIt) {
  // headless and seed are valid flags but are refused as file keys. A bad value is reported in the
  // flag's spelling, "--sound", even though it was read from a file.
  const std::pair<std::string, const char*> cases[] = {
      {"bogus = 1\n", "unknown key 'bogus'"},
      {"headless = true\n", "'headless' is not a settings key"},
      {"seed = 4\n", "'seed' is not a settings key"},
      {"sound = loud\n", "--sound must be on or off, not 'loud'"},
      {"screen = huge\n", "--screen must be WIDTHxHEIGHT"},
  };
  for (const auto& [text, message] : cases) {
    const std::string f = file("bad.conf", text);
    auto r = app::parse_options({}, {f});
    ASSERT_TRUE(std::holds_alternative<app::OptionsError>(r)) << text;
    const std::string& error = std::get<app::OptionsError>(r).message;
    EXPECT_NE(error.find(message), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The file's name is required just for messages about keys, which are the first three cases;
    // the two about values need not carry it.
    if (std::string(message).find("key") != std::string::npos) {
      EXPECT_NE(error.find(f), std::string::npos) << error;
    }
  }
  // An absent file that was asked for by --config is an error, unlike one in the list.
  auto r = app::parse_options({"--config", missing()});
  ASSERT_TRUE(std::holds_alternative<app::OptionsError>(r));
  EXPECT_NE(std::get<app::OptionsError>(r).message.find("missing.conf"), std::string::npos);
}

// Every settings key reads from a file, and --help, the man page and the example file name it.
TEST_F(SettingsFiles, EveryKeyIsReadAndListed) {
  const std::pair<const char*, const char*> keys[] = {
      {"service-url", "http://s.example/"}, {"content-url", "http://c.example/"}, {"fullscreen", "true"},
      {"kiosk", "true"},  {"hide-cursor", "true"}, {"sound", "off"}, {"storage-root", "/p"}, {"data-dir", "/d"},
      {"log-file", "/l"}, {"screen", "800x600"}, {"no-parental-gate", "true"}};
  auto text_of = [](const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string man = text_of(std::string(TOBARIN_SOURCE_DIR) + "/packaging/tobarin.6");
  const std::string example = text_of(std::string(TOBARIN_SOURCE_DIR) + "/packaging/tobarin.conf");
  for (const auto& [key, value] : keys) {
    SCOPED_TRACE(key);
    // The result is dropped on purpose: parse_ok records a refusal by itself. This shows that the
    // key and value are accepted, not which field they reach.
    parse_ok({}, {file("one.conf", std::string(key) + " = " + value + "\n")});
    EXPECT_NE(app::usage_text().find(std::string("  ") + key + " = "), std::string::npos);
    std::string escaped;
    // The man page writes a hyphen as "\-", so service-url is looked for as service\-url.
    for (const char* p = key; *p; ++p) escaped += *p == '-' ? std::string("\\-") : std::string(1, *p);
    EXPECT_NE(man.find(".BI " + escaped + " \" = "), std::string::npos);
    EXPECT_NE(example.find(std::string("# ") + key + " = "), std::string::npos);
  }
}

TEST(Options, TheDefaultSettingsFilesAreTheSystemsThenTheUsers) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // Copied before setenv, which may invalidate or overwrite the text that getenv pointed to.
  const std::string keep = saved ? saved : "";
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(app::default_settings_files(),
            (std::vector<std::string>{"/etc/tobarin/tobarin.conf", "/cfg/tobarin/tobarin.conf"}));
  // A variable that was unset is unset again rather than left empty, since the two states can be
  // told apart by later code.
  if (saved) ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

TEST(Options, ProgramExitsWithTwoOnBadArgumentsAndZeroOnHelp) {
  const std::string bin = std::string(TOBARIN_BINARY_DIR) + "/bin/tobarin";
  // std::system returns a wait status, from which WEXITSTATUS takes the exit code. A shell that
  // cannot find the program gives 127, so a missing binary fails these checks too.
  EXPECT_EQ(WEXITSTATUS(std::system((bin + " --nope 2>/dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system((bin + " --help >/dev/null").c_str())), 0);
  EXPECT_EQ(WEXITSTATUS(std::system((bin + " --version >/dev/null").c_str())), 0);
}

}  // namespace
