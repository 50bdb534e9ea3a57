// What every registered volume game shares, played from its content package through the real
// input pipeline: the title with its narration and music, the next button, the idle hint of
// the game page, the end popup on its timeline and the retry. Volumes without a game yet
// (the coming-soon page) are not listed.
#include <fstream>
#include <iterator>

#include "game/register_types.hpp"
#include "games/register_types.hpp"
#include "playthrough.hpp"

namespace {

using test_support::Playthrough;
using Json = engine::Json;

constexpr const char* kTitlePage = "vemo_b_kor_game_page_origin01";
constexpr const char* kGamePage = "vemo_b_kor_game_page_origin02";

// The built game root of a volume (null when there is none).
Json built_root(const GameDescriptor& game) {
  std::ifstream f(std::filesystem::path(TOBARIN_BINARY_DIR) / "content-work" / "games" / VolumeDigits(game) / "Game" /
                  (GameRootName(game) + ".json"));
  if (!f) return nullptr;
  return Json::parse(f, nullptr, false);
}

const Json* child_named(const Json& o, const std::string& name) {
  if (!o.is_object() || !o.contains("children")) return nullptr;
  for (const auto& c : o["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

// Every registered game and the template.
std::vector<const GameDescriptor*> games_and_template() {
  std::vector<const GameDescriptor*> all = RegisteredGames();
  all.push_back(&TemplateGame());
  return all;
}

// The volumes whose game root carries its page manager; with `stage_page`, only those whose
// page 1 is a game page on the base game page.
std::vector<int> volumes(bool stage_page) {
  game::register_types(engine::TypeRegistry::global());
  games::register_types(engine::TypeRegistry::global());
  std::vector<int> out;
  for (const GameDescriptor* game : games_and_template()) {
    const Json doc = built_root(*game);
    if (!doc.is_object() || !doc.contains("objects") || doc["objects"].empty()) continue;
    const Json& root = doc["objects"][0];
    bool managed = false;
    for (const auto& c : root.value("components", Json::array()))
      managed = managed || c.value("type", "") == GameRootName(*game) + "_ObjectManager";
    if (!managed) continue;
    if (stage_page) {
      const Json* contents = child_named(*child_named(root, "Canvas"), "Contents");
      if (!contents || (*contents)["children"].size() < 2) continue;
      bool game_page = false;
      for (const auto& c : (*contents)["children"][1].value("components", Json::array())) {
        const engine::TypeInfo* t = engine::TypeRegistry::global().find(c.value("type", ""));
        game_page = game_page || (t && t->is_a(kGamePage));
      }
      if (!game_page) continue;
    }
    out.push_back(game->volume);
  }
  return out;
}

class EveryGame : public Playthrough, public ::testing::WithParamInterface<int> {
 protected:
  const GameDescriptor& game() { return *FindGame(GetParam()); }
  std::string vv() { return VolumeDigits(game()); }

  // The root from its package; the title has played and its next button twinkles.
  void open_title() {
    ASSERT_NE(place_from_package(vv(), GameRootName(game())), nullptr);
    ASSERT_TRUE(wait_until([&] { return active(title_path()) && active(field_path(title_path(), kTitlePage, "m_NextButtonYoyo")); }))
        << "the next button twinkles after the title";
    EXPECT_EQ(started("Nar_Title_" + vv() + "_01"), 1u) << "the title narration";
    EXPECT_TRUE(is_playing("BGM_" + vv())) << "the music";
  }
  // Page 1 through the next button: the touch sound, then the page.
  void open_page_1() {
    open_title();
    const auto touches = started("BtnSnd");
    tap(field_path(title_path(), kTitlePage, "nextPageBtn"));
    EXPECT_EQ(started("BtnSnd"), touches + 1);
    ASSERT_TRUE(wait_until([&] { return active("Contents/Page_1"); }, 120));
    EXPECT_FALSE(active("Contents/Page_0"));
  }
  std::string title_path() { return "Contents/Page_0"; }
  // The path of the object a reference field points at ("" when unset).
  std::string field_path(const std::string& path, const std::string& component, const std::string& field) {
    auto reply = command({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}});
    if (!reply.value("ok", false) || !reply["value"].is_string()) return "";
    return reply["value"].get<std::string>();
  }
  // The game page on page 1, or "" for a game whose page 1 is not a stage page.
  std::string game_page() {
    auto reply = command({{"cmd", "find"}, {"path", "Contents/Page_1"}, {"component", kGamePage}});
    if (!reply.value("ok", false) || reply["objects"].empty()) return "";
    return reply["objects"][0]["path"].get<std::string>();
  }
  Json page(const std::string& field) { return get(game_page(), kGamePage, field); }
  bool call(const std::string& method) {
    auto reply = command({{"cmd", "call"}, {"path", game_page()}, {"component", kGamePage}, {"method", method}});
    return reply.value("ok", false);
  }
  // The game page with its task set: the idle count runs and only the music plays, for a
  // whole second.
  void open_task() {
    open_page_1();
    ASSERT_FALSE(game_page().empty());
    int quiet = 0;
    ASSERT_TRUE(wait_until(
        [&] {
          quiet = page("m_IsCheckInteractive").get<bool>() && playing().size() <= 1 ? quiet + 1 : 0;
          return quiet >= 60;
        },
        60 * 40))
        << "the task is set and its narration over";
  }
  // Names of every sound started so far, with repeats.
  std::vector<std::string> started_names() {
    std::vector<std::string> out;
    for (const auto& s : sounds()) out.push_back(s["name"].get<std::string>());
    return out;
  }
};

// Every page the game shows has the scene references its class cannot do without.
TEST_P(EveryGame, NoRequiredReferenceIsUnset) {
  ASSERT_NO_FATAL_FAILURE(open_page_1());
  step(10);
  EXPECT_EQ(logged_count(" unset on "), 0u);
}

TEST_P(EveryGame, TitleNarrationMusicAndTheNextButtonLeadToTheGame) {
  open_page_1();
}

// The games whose page 1 is a stage page.
class EveryStageGame : public EveryGame {};

TEST_P(EveryStageGame, WithoutProgressTheGamePageRepeatsItsTaskAfterItsLimit) {
  ASSERT_NO_FATAL_FAILURE(open_task());
  shoot("every_game_" + vv() + "_task");
  const float limit = page("m_iLimitTime").get<float>();
  ASSERT_GT(limit, 0.0f);
  const auto before = started_names();
  const float waited = page("m_fTime").get<float>();
  seconds(limit - waited - 0.5);
  EXPECT_EQ(started_names().size(), before.size()) << "quiet until the limit";
  seconds(1);
  const auto after = started_names();
  ASSERT_GT(after.size(), before.size()) << "the hint sounds at the limit";
  EXPECT_NE(std::find(before.begin(), before.end(), after.back()), before.end())
      << after.back() << ": the hint repeats a sound of the task";
  EXPECT_LT(page("m_fTime").get<float>(), 1.0f) << "and the count restarts";
  const auto once = after.size();
  seconds(limit - 1);
  if (page("m_IsCheckInteractive").get<bool>()) {
    // Some games count again only once the hint's narration has ended.
    seconds(limit - page("m_fTime").get<float>() + 0.5);
    EXPECT_GT(started_names().size(), once) << "and again after another limit";
  }
}

// Whether page 1 of the volume's built root offers ShowEndingPopup (a game that ends in a
// result stage of its own, as the colouring game does, has no end popup).
bool has_end_popup(int volume) {
  for (const GameDescriptor* game : games_and_template()) {
    if (game->volume != volume) continue;
    const Json doc = built_root(*game);
    const Json* contents = child_named(*child_named(doc["objects"][0], "Canvas"), "Contents");
    for (const auto& c : (*contents)["children"][1].value("components", Json::array()))
      if (const engine::TypeInfo* t = engine::TypeRegistry::global().find(c.value("type", "")))
        if (t->is_a(kGamePage) && t->method("ShowEndingPopup")) return true;
  }
  return false;
}

TEST_P(EveryStageGame, TheEndPopupRunsOnItsTimelineAndRetryStartsAgain) {
  if (!has_end_popup(GetParam())) GTEST_SKIP() << "the game ends in a result stage of its own";
  ASSERT_NO_FATAL_FAILURE(open_task());
  const std::string popup = field_path(game_page(), kGamePage, "m_EndPopup");
  const std::string buttons = field_path(game_page(), kGamePage, "m_EndPopupBtns");
  const std::string fireworks = field_path(game_page(), kGamePage, "completeEffectParticle_Group");
  ASSERT_FALSE(popup.empty() || buttons.empty() || fireworks.empty()) << "the end popup is wired";

  auto first_stage = command({{"cmd", "get"}, {"path", game_page()}, {"component", kGamePage}, {"field", "m_iStage"}});

  // t = 0 popup, "Nar_Yeah" and the retry pulse; 0.1 s the jingle; 0.3 s the buttons;
  // "Nar_Good" once "Nar_Yeah" has ended; "Nar_Retry" at 2 s, but not before "Nar_Good" has
  // ended; the fireworks once the popup clip has played. Games whose ending plays something
  // first open the popup itself with ForceShowEndPopup.
  test_support::VoiceLog voices(sounds());
  ASSERT_TRUE(call("ForceShowEndPopup") || call("ShowEndingPopup"));
  voices.see(sounds());
  EXPECT_TRUE(active(popup));
  EXPECT_EQ(started("Nar_Yeah"), 1u);
  EXPECT_EQ(started("Nar_Good"), 0u);
  EXPECT_EQ(started("Mission_Complete"), 0u);
  EXPECT_FALSE(active(buttons));
  listen(voices, 7);
  EXPECT_EQ(started("Mission_Complete"), 1u);
  EXPECT_FALSE(active(buttons));
  listen(voices, 12);
  EXPECT_TRUE(active(buttons));
  listen(voices, 100);
  EXPECT_EQ(started("Nar_Retry"), 0u) << "not before 2 s";
  ASSERT_TRUE(listen(voices, 60 * 20, [&] { return started("Nar_Retry") == 1; }));
  EXPECT_EQ(voices.started, (std::vector<std::string>{"Nar_Yeah", "Nar_Good", "Nar_Retry"}));
  EXPECT_EQ(voices.most_at_once, 1u) << "one line after the other";
  ASSERT_TRUE(wait_until([&] { return active(fireworks + "/*"); }, 240)) << "fireworks after the popup clip";
  shoot("every_game_" + vv() + "_end");

  tap(buttons + "/Retry_Btn");
  step(2);
  EXPECT_FALSE(active(popup));
  EXPECT_FALSE(active(buttons));
  EXPECT_FALSE(active(fireworks));
  auto stage = command({{"cmd", "get"}, {"path", game_page()}, {"component", kGamePage}, {"field", "m_iStage"}});
  if (stage.value("ok", false)) {
    EXPECT_EQ(stage["value"], first_stage["value"]) << "back to the first stage";
  }
  const auto retries = started("Nar_Retry");
  seconds(3);
  EXPECT_EQ(started("Nar_Retry"), retries) << "no retry narration after the restart";
}

// Retry half a second into the end: nothing of the old end is heard in the new game.
TEST_P(EveryStageGame, AQuickRetryLeavesNothingOfTheEndBehind) {
  if (!has_end_popup(GetParam())) GTEST_SKIP() << "the game ends in a result stage of its own";
  ASSERT_NO_FATAL_FAILURE(open_task());
  const std::string buttons = field_path(game_page(), kGamePage, "m_EndPopupBtns");
  ASSERT_TRUE(call("ForceShowEndPopup") || call("ShowEndingPopup"));
  step(30);
  tap(buttons + "/Retry_Btn");
  const auto fireworks = started("FireWork");
  seconds(6);
  EXPECT_EQ(started("Nar_Retry"), 0u);
  EXPECT_EQ(started("Nar_Good"), 0u);
  EXPECT_EQ(started("FireWork"), fireworks);
}

std::string volume_name(const ::testing::TestParamInfo<int>& p) {
  return p.param == kTemplateVolume ? "Template" : "Volume" + std::to_string(p.param);
}
INSTANTIATE_TEST_SUITE_P(Volumes, EveryGame, ::testing::ValuesIn(volumes(false)), volume_name);
INSTANTIATE_TEST_SUITE_P(Volumes, EveryStageGame, ::testing::ValuesIn(volumes(true)), volume_name);

TEST(EveryGameList, TheBuiltVolumesWithGamesAreCovered) {
  const auto all = volumes(false);
  for (int v : {1, 5, kTemplateVolume}) EXPECT_NE(std::find(all.begin(), all.end(), v), all.end()) << v;
  const auto stage = volumes(true);
  for (int v : stage) EXPECT_NE(std::find(all.begin(), all.end(), v), all.end()) << v;
}

}  // namespace
