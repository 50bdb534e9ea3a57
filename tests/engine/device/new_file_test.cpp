/*
 * Writes files into a temporary folder and checks that a taken name gets a number instead of being
 * replaced, and that a failed write leaves nothing behind. The naming rule is also tested alone,
 * without touching the disk.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/device/new_file.hpp"

namespace fs = std::filesystem;
using engine::device::numbered_name;
using engine::device::write_new_file;

namespace {

class NewFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name holds only the process id, so tests in one process share the path and rely on SetUp
    // emptying it.
    dir_ = fs::temp_directory_path() / ("tobarin_newfile_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // A set, because the order in which a directory lists its entries is not defined.
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.insert(e.path().filename().string());
    return out;
  }
  static std::string text_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<unsigned char> bytes(const std::string& s) { return {s.begin(), s.end()}; }
  fs::path dir_;
};

TEST_F(NewFileTest, TakenNamesGetTheNextNumberAndNothingIsReplaced) {
  struct Case {
    std::string content;
    std::string expected_name;
  };
  // The same name is asked for three times. The first write keeps it and numbering starts at 2, so
  // the second file is "pic (2).png".
  const std::vector<Case> cases{{"first", "pic.png"}, {"second", "pic (2).png"}, {"third", "pic (3).png"}};
  for (const auto& c : cases) {
    const auto result = write_new_file(dir_, "pic.png", bytes(c.content));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.path, dir_ / c.expected_name);
  }
  EXPECT_EQ(names(), (std::set<std::string>{"pic.png", "pic (2).png", "pic (3).png"})) << "no temporary file left";
  // Read back only after all writes, so a later write that damaged an earlier file would show.
  for (const auto& c : cases) EXPECT_EQ(text_of(dir_ / c.expected_name), c.content);
}

TEST_F(NewFileTest, AMissingFolderFailsAndLeavesNothing) {
  // The target folder is not created on demand: the write reports an error and the parent stays
  // empty.
  const auto result = write_new_file(dir_ / "missing", "pic.png", bytes("x"));
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_TRUE(names().empty());
}

TEST(NumberedName, CountsBeforeTheExtension) {
  // Number 1 leaves the name unchanged. Higher numbers go before the extension, or at the end when
  // there is none, as in "plain (12)".
  const std::vector<std::tuple<std::string, int, std::string>> cases{
      {"2021-05-03_14-07-09.png", 1, "2021-05-03_14-07-09.png"},
      {"2021-05-03_14-07-09.png", 2, "2021-05-03_14-07-09 (2).png"},
      {"plain", 12, "plain (12)"}};
  for (const auto& [name, n, want] : cases) EXPECT_EQ(numbered_name(name, n), want);
}

}  // namespace
