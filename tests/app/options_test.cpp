/*
 * Checks the command line in two ways: the parser is called directly for its values and its
 * messages, and the built program is run for its exit codes. The parser answers with a variant,
 * either the parsed options or one error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <variant>

#include "app/options.hpp"

namespace {

app::ParsedOptions parse_ok(const std::vector<std::string>& args) {
  auto r = app::parse_options(args);
  EXPECT_TRUE(std::holds_alternative<app::ParsedOptions>(r));
  // EXPECT_TRUE does not end the test, so a refused command line yields default options here
  // instead of an exception from std::get.
  return std::holds_alternative<app::ParsedOptions>(r) ? std::get<app::ParsedOptions>(r) : app::ParsedOptions{};
}

TEST(Options, EveryFlagIsRead) {
  // Values are given in both accepted forms, as the next argument and after an equals sign.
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
  // The defaults are checked too, so the values read above are known to come from their flags.
  EXPECT_EQ(parse_ok({}).config.screen_width, 1920);
  EXPECT_TRUE(parse_ok({}).config.parental_gate);
}

TEST(Options, BadArgumentsGiveOneClearLine) {
  // "10x10" is well formed but still refused, with the same message as "wide", so the size is
  // checked as well as the shape. A flag such as --headless refuses a value instead of ignoring
  // it.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--screen", "wide"}, "--screen must be WIDTHxHEIGHT"},
      {{"--screen", "10x10"}, "--screen must be WIDTHxHEIGHT"},
      {{"--seed", "-1"}, "--seed must be a whole number"},
      {{"--platform", "windows"}, "--platform must be android or ios"},
      {{"--permissions", "maybe"}, "--permissions must be grant, deny or deny-forever"},
      {{"--headless=yes"}, "--headless takes no value"},
  };
  for (const auto& [args, message] : cases) {
    auto r = app::parse_options(args);
    // ASSERT is needed because std::get on the next line would throw if the parse had succeeded.
    ASSERT_TRUE(std::holds_alternative<app::OptionsError>(r)) << message;
    const std::string& text = std::get<app::OptionsError>(r).message;
    // The message is searched for within the text, so words around it are allowed, but a line
    // break is not.
    EXPECT_NE(text.find(message), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
  }
}

TEST(Options, ProgramExitsWithTwoOnBadArgumentsAndZeroOnHelp) {
  const std::string bin = std::string(TOBARIN_BINARY_DIR) + "/bin/tobarin";
  // std::system returns a wait status, from which WEXITSTATUS takes the exit code. The binary must
  // have been built first: a shell that cannot find it gives 127, and the test fails.
  EXPECT_EQ(WEXITSTATUS(std::system((bin + " --nope 2>/dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system((bin + " --help >/dev/null").c_str())), 0);
  EXPECT_EQ(WEXITSTATUS(std::system((bin + " --version >/dev/null").c_str())), 0);
}

}  // namespace
