// The thirteenth game: scripts/new-game 13 in a copy of the tree (built by the fixture in
// module.cmake) changes nothing outside the game's two folders but its line of the game list,
// and the built copy offers volume 13 on its shelf, downloads it, opens it and plays it to its
// end popup, keeping what an installed copy of twelve volumes had stored.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/e2e/app_driver.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kTree = fs::path(TOBARIN_NEW_GAME_COPY) / "tree";

// The lines a command prints.
std::vector<std::string> output_lines(const std::string& command) {
  std::vector<std::string> lines;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return lines;
  char buf[1024];
  std::string text;
  while (std::fgets(buf, sizeof buf, pipe)) text += buf;
  ::pclose(pipe);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string git(const std::string& args) { return "git -C '" + kTree.string() + "' " + args + " 2>&1"; }

TEST(NewGame, OnlyTheGamesTwoFoldersAndItsLineOfTheListAreNew) {
  const auto status = output_lines(git("status --porcelain"));
  EXPECT_EQ(std::set<std::string>(status.begin(), status.end()),
            (std::set<std::string>{" M games/game_list.inc", "?? assets/games/game_13/", "?? games/game_13/"}));
  std::vector<std::string> changed;
  for (const auto& line : output_lines(git("diff --unified=0 games/game_list.inc")))
    if ((line.starts_with("+") || line.starts_with("-")) && !line.starts_with("+++") && !line.starts_with("---"))
      changed.push_back(line);
  EXPECT_EQ(changed, (std::vector<std::string>{"+GAME(13, 3774)"}));
  EXPECT_TRUE(fs::exists(kTree / "games/game_13/game_13_p02.cpp"));
  EXPECT_TRUE(fs::exists(kTree / "assets/games/game_13/vemo_b_kor_game_13.json"));
}

class ThirteenthGame : public E2E {
 protected:
  // Preferences as a copy of the app with twelve volumes left them: volume 6 finished four
  // times, at version 2.
  void twelve_volumes_stored() {
    fs::create_directories(data());
    std::ofstream(data() / "preferences.json") << R"({
 "IsInit": "True", "IsMute": "False", "IsPermissionSave": "True",
 "bookUse": "[1,1,1,1,1,1,1,1,1,1,1,1]",
 "bookVersion": "[0,0,0,0,0,2,0,0,0,0,0,0]",
 "bookDownLoad": "[0,0,0,0,0,1,0,0,0,0,0,0]",
 "bookFinish": "[0,0,0,0,0,4,0,0,0,0,0,0]",
 "bookLastPlay": "[\"\",\"\",\"\",\"\",\"\",\"2026-12-24\",\"\",\"\",\"\",\"\",\"\",\"\"]"
})";
  }
  static Json field(App& app, const char* name) {
    return app.ok({{"cmd", "get"}, {"path", "DataManager"}, {"component", "DataManager"}, {"field", name}})["value"];
  }
};

TEST_F(ThirteenthGame, VolumeThirteenIsOfferedDownloadedOpenedAndPlayedToItsEndPopup) {
  twelve_volumes_stored();
  LocalService service(dir, kTree / "build/content-server");
  App app(data(), {"--service-url", service.url(), "--no-parental-gate"}, (kTree / "build/bin/tobarin").string());
  app.to_shelf();
  const Json use = field(app, "bookUseList");
  ASSERT_EQ(use.size(), 13u);
  EXPECT_EQ(use[12], 1) << "volume 13 is offered";
  EXPECT_EQ(field(app, "bookVersionList")[5], 2) << "the stored twelve are kept";
  EXPECT_EQ(field(app, "bookFinishList"), Json::parse("[0,0,0,0,0,4,0,0,0,0,0,0,0]"));
  EXPECT_EQ(field(app, "bookLastPlayList")[5], "2026-12-24");

  const Json items = app.ok({{"cmd", "find"}, {"path", "Page_0/Items/Book_*"}, {"all", true}})["objects"];
  EXPECT_EQ(items.size(), 13u) << "the thirteen volumes and not the template";
  ASSERT_TRUE(app.active("Page_0/Items/Book_13/Download_Btn"));
  app.download_and_play("13");
  app.run_until_active("*/Next_Glow", 60 * 30);
  app.tap("*/Next_Btn");
  app.run_until_active("*/Page_1/Picture_0", 120);
  app.step(60 * 4);  // the task is said
  app.tap("*/Page_1/Picture_1");
  app.step(30);
  EXPECT_FALSE(app.active("*/EndPopup"));
  app.tap("*/Page_1/Picture_0");
  app.run_until_active("*/EndPopup", 60 * 15);
  app.step(30);
  EXPECT_EQ(field(app, "bookFinishList")[12], 1) << "a finished play of volume 13";
  EXPECT_EQ(field(app, "bookFinishList")[5], 4);
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
