/*
 * Starts a virtual X server, runs a shell script against the built program in it, and judges the
 * run by the script's exit code and the screenshot it leaves, with the script's output attached to
 * a failed check.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/xvfb_server.hpp"

namespace {

// The real program in a real window (Xvfb): a mouse click on the home opens the shelf.
TEST(Desktop, AClickOnTheHomeOpensTheShelfInARealWindow) {
  if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
    GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/deps";
  const test_support::XvfbServer xvfb("1280x720x24");
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  const std::filesystem::path out = std::filesystem::path(TOBARIN_BINARY_DIR) / "screenshots" / "desktop";
  // An old shelf.png would let the checks below pass without a new screenshot.
  std::filesystem::remove_all(out);
  const std::string cmd = "DISPLAY=" + xvfb.display() + " " + TOBARIN_SOURCE_DIR +
                          "/tests/desktop/home_to_shelf.sh " + TOBARIN_BINARY_DIR + "/bin/tobarin " + out.string() +
                          " > " + (out.parent_path() / "desktop.out").string() + " 2>&1";
  // The shell opens the redirect target before it runs the script, so the folder must exist by
  // now.
  std::filesystem::create_directories(out.parent_path());
  const int rc = std::system(cmd.c_str());
  std::ifstream report(out.parent_path() / "desktop.out");
  const std::string text((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
  EXPECT_EQ(rc, 0) << text;
  EXPECT_TRUE(std::filesystem::exists(out / "shelf.png")) << text;
  EXPECT_GT(std::filesystem::exists(out / "shelf.png") ? std::filesystem::file_size(out / "shelf.png") : 0u, 10000u);
}

}  // namespace
