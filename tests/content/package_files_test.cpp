/*
 * Checks the helpers around a downloaded package: which file names are accepted, how the info file
 * becomes a version and a file list, and how an installed folder is swapped for a new one. A
 * StagedFolder run goes begin, fill staging, replace, drop_previous, and recover() has to restore
 * a usable state after the cuts listed here. The tests build those states directly on disk in
 * temporary folders.
 */
#include <gtest/gtest.h>

#include <regex>

#include "content/package_files.hpp"
#include "content/staged_folder.hpp"
#include "content_site.hpp"

namespace {

using namespace content_test;

TEST(PackageFiles, SafeFileNames) {
  struct Case {
    std::string name;
    bool safe;
  };
  // Names are judged by segment: .. alone is refused, while ..name passes. The NUL case gives its
  // length of 3, since a plain literal would end at a.
  const Case cases[] = {
      {"vemo_b_kor_game_05.bundle", true}, {"sound/voice.dat", true}, {"a/b/c.txt", true}, {"..name", true},
      {"", false}, {"/etc/passwd", false}, {"../x", false}, {"a/../../x", false}, {"a/..", false},
      {"a\\b", false}, {"a\nb", false}, {std::string("a\0b", 3), false}, {"tab\there", false},
      {".", false}, {"./x", false}, {"a//b", false}, {"dir/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(content::is_safe_file_name(c.name), c.safe) << '"' << c.name << '"';
}

TEST(PackageFiles, InfoReadingTakesCountOfGroupAndNamesFromBundleZero) {
  IniFile ini(IniFile::Text{"[VerSion]\n  Ver   =   3  \n[AssetBundleInfo]\nBundle0 = a.bundle\nBundle2 = c.dat\n"});
  // Two keys in the group make two names, Bundle0 and Bundle1; the missing Bundle1 becomes an
  // empty name, which the check then reports, and Bundle2 is not read.
  const content::PackageInfo info = content::read_package_info(ini);
  EXPECT_EQ(info.version, 3);
  EXPECT_EQ(info.files, (std::vector<std::string>{"a.bundle", ""}));
  EXPECT_EQ(content::first_unsafe_entry(info.files), "Bundle1 = \"\"");
  IniFile empty;
  EXPECT_EQ(content::read_package_info(empty).version, 0);
  EXPECT_TRUE(content::read_package_info(empty).files.empty());
}

TEST(PackageFiles, RequestTimeQueryIsPlainDigits) {
  EXPECT_TRUE(std::regex_match(content::request_time_query(), std::regex(R"(\?requestTime=\d{9,})")));
  EXPECT_EQ(content::two_digits(5), "05");
  EXPECT_EQ(content::two_digits(12), "12");
}

// What a run may leave behind, and what recover() makes of it.
TEST(StagedFolder, RecoverPutsRightWhatAnInterruptedRunLeft) {
  struct Case {
    const char* name;
    bool folder, staging, previous;
    const char* expect_folder;  // content of folder/file afterwards, nullptr: no folder
  };
  const Case cases[] = {
      {"clean", true, false, false, "installed"},
      {"staging left", true, true, false, "installed"},
      {"cut between renames", false, true, true, "old"},
      {"cut after the swap", true, false, true, "installed"},
      {"first download cut", false, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp(std::string("recover_") + c.name);
    const content::StagedFolder f(tmp.path() / "05");
    if (c.folder) write_text(f.folder() / "file", "installed");
    if (c.staging) {
      write_text(f.staging() / "file", "whole");
      // Partial downloads lie outside the staging folder, so recover() can delete staging and keep
      // this one.
      write_text(f.download_file(1).string() + ".part", "half");
    }
    // With no installed folder the previous one is put back; with one present it is just deleted.
    if (c.previous) write_text(f.previous() / "file", "old");
    f.recover();
    EXPECT_FALSE(fs::exists(f.staging()));
    EXPECT_EQ(fs::exists(f.download_file(1).string() + ".part"), c.staging) << "a part cut off stays to be continued";
    EXPECT_FALSE(fs::exists(f.previous()));
    if (c.expect_folder)
      EXPECT_EQ(read_text(f.folder() / "file"), c.expect_folder);
    else
      EXPECT_FALSE(fs::exists(f.folder()));
  }
}

TEST(StagedFolder, ReplaceSwapsWholeFoldersAndKeepsOldUntilDropped) {
  TempDir tmp("replace");
  const content::StagedFolder f(tmp.path() / "05");
  write_text(f.folder() / "old_only", "o");
  write_text(f.folder() / "shared", "old");
  f.begin();
  // Leaves out old_only, to show that the folder is exchanged as a whole and not merged.
  write_text(f.staging() / "shared", "new");
  f.replace();
  EXPECT_EQ(snapshot(f.folder()), (std::map<std::string, std::string>{{"shared", "new"}}));
  EXPECT_EQ(read_text(f.previous() / "shared"), "old");
  f.drop_previous();
  EXPECT_FALSE(fs::exists(f.previous()));
  EXPECT_FALSE(fs::exists(f.staging()));
}

}  // namespace
