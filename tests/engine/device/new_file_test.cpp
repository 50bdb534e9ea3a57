/*
 * Tests saving files without replacing those already there, the numbering that finds a free name,
 * and the removal of temporary files whose writer is dead. The fixture gives its tests an empty
 * directory and compares the whole set of names in it, so a forgotten temporary shows up just as a
 * missing file does.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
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
    dir_ = fs::temp_directory_path() / ("tobarin_newfile_" + std::to_string(::getpid()));
    // Process ids are reused, so files from an earlier run could otherwise be counted as this
    // test's.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Returns a set because directory order is unspecified. Subdirectories and names with a leading
  // dot are included.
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
  const std::vector<Case> cases{{"first", "pic.png"}, {"second", "pic (2).png"}, {"third", "pic (3).png"}};
  for (const auto& c : cases) {
    const auto result = write_new_file(dir_, "pic.png", bytes(c.content));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.path, dir_ / c.expected_name);
  }
  EXPECT_EQ(names(), (std::set<std::string>{"pic.png", "pic (2).png", "pic (3).png"})) << "no temporary file left";
  // Read only after all three writes, so a later save that overwrote an earlier one would be
  // noticed.
  for (const auto& c : cases) EXPECT_EQ(text_of(dir_ / c.expected_name), c.content);
}

TEST_F(NewFileTest, AMissingFolderFailsAndLeavesNothing) {
  const auto result = write_new_file(dir_ / "missing", "pic.png", bytes("x"));
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_TRUE(names().empty());
}

// What a save killed mid-write leaves goes; what a running writer or anyone else keeps stays.
TEST_F(NewFileTest, StalePartsOfDeadWritersAreRemoved) {
  // Yields a process id that was real and is now free. The child leaves through _exit so that it
  // runs none of the test program's exit handlers, and it must be reaped, since an unreaped child
  // still counts as an existing process.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // a writer that is gone, as after a kill
  // For process 1234 and n 1 this gives ".2026-01-02_10-00-00.png.1234-1.part".
  const auto part = [](pid_t pid, int n) {
    return ".2026-01-02_10-00-00.png." + std::to_string(pid) + "-" + std::to_string(n) + ".part";
  };
  const std::vector<std::string> stale = {part(child, 1), part(child, 7)};
  // The first two belong to living processes, this one and its parent. The others do not fit the
  // pattern; "12a", for one, is not a process id.
  const std::vector<std::string> kept = {part(::getpid(), 1), part(::getppid(), 2), "notes.part", ".notes.part",
                                         ".x.png.12a-1.part", "2026-01-02_10-00-00.png"};
  for (const auto& name : stale) std::ofstream(dir_ / name) << "half";
  for (const auto& name : kept) std::ofstream(dir_ / name) << "mine";
  // Its name fits and its process is dead, but it is a directory, so it stays and the count below
  // is 2, not 3.
  fs::create_directory(dir_ / part(child, 9));  // not a file of ours
  EXPECT_EQ(engine::device::remove_stale_parts(dir_), 2);
  std::set<std::string> expected(kept.begin(), kept.end());
  expected.insert(part(child, 9));
  EXPECT_EQ(names(), expected);
  // A missing directory counts as nothing to remove and is not an error.
  EXPECT_EQ(engine::device::remove_stale_parts(dir_ / "missing"), 0);
}

TEST(NumberedName, CountsBeforeTheExtension) {
  // Number 1 leaves the name alone, 2 puts " (2)" before ".png", and a name without an extension
  // gets its number at the end.
  const std::vector<std::tuple<std::string, int, std::string>> cases{
      {"2021-05-03_14-07-09.png", 1, "2021-05-03_14-07-09.png"},
      {"2021-05-03_14-07-09.png", 2, "2021-05-03_14-07-09 (2).png"},
      {"plain", 12, "plain (12)"}};
  for (const auto& [name, n, want] : cases) EXPECT_EQ(numbered_name(name, n), want);
}

}  // namespace
