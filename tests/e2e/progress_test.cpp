/*
 * Plays the first volume to its end popup, quits, and starts the program again on the same data
 * folder to see what was kept. One test looks at the shelf's stars and the stored finish counts.
 * The other reads the parents' corner, changes the caption switch and both volumes there, and
 * needs a third start to see those settings come back.
 */
#include <cmath>
#include <ctime>

#include "core/volume_list.hpp"
#include "app_driver.hpp"
#include "parents_gate.hpp"
#include "sample_game_play.hpp"

namespace {

// Today in local time. The text takes 10 characters and a terminator, and with the year first,
// comparing two such texts as strings also compares their dates.
std::string today_text() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// The number is padded to two digits: 1 gives Book_01 and 12 gives Book_12.
std::string star(int volume) {
  return "Page_0/Items/Book_" + std::string(volume < 10 ? "0" : "") + std::to_string(volume) + "/Star_Img";
}

TEST_F(E2E, FinishingVolumeOneStarsItOnTheShelfAfterARestart) {
  LocalService service(dir);
  {
    App app(data(), {"--service-url", service.url()});
    app.to_shelf();
    for (int v = 1; v <= volume_list::kCount; ++v) EXPECT_FALSE(app.active(star(v))) << v;
    app.tap("Page_0/Items/Book_01/Play_Btn");
    app.run_until_scene("vemo_b_kor_Contaner");
    // An empty text means the popup came; otherwise the text names the step that did not happen,
    // and the failed check prints it.
    EXPECT_EQ(sample_game::play_to_end_popup([&](const Json& r) { return app.send(r); }), "");
    app.step(5);
    EXPECT_EQ(app.quit(), 0);
  }
  App app(data(), {"--service-url", service.url()});
  app.to_shelf();
  EXPECT_TRUE(app.active(star(1)));
  for (int v = 2; v <= volume_list::kCount; ++v) EXPECT_FALSE(app.active(star(v))) << v;
  const Json finished = app.ok({{"cmd", "get"}, {"path", "DataManager"}, {"component", "DataManager"},
                                {"field", "bookFinishList"}})["value"];
  // The entry of volume v is at index v - 1 and counts its finished plays, so one play of volume 1
  // changes only the first.
  EXPECT_EQ(finished, Json({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(app.quit(), 0);
}

TEST_F(E2E, TheParentsCornerShowsFinishedPlaysAndKeepsTheSettings) {
  LocalService service(dir);
  {
    App app(data(), {"--service-url", service.url()});
    app.to_shelf();
    app.tap("Page_0/Items/Book_01/Play_Btn");
    app.run_until_scene("vemo_b_kor_Contaner");
    ASSERT_EQ(sample_game::play_to_end_popup([&](const Json& r) { return app.send(r); }), "");
    EXPECT_EQ(app.quit(), 0);
  }
  App app(data(), {"--service-url", service.url()});
  ASSERT_TRUE(to_parents_corner(app));
  auto row = [&](const char* nn) {
    return app.ok({{"cmd", "get"}, {"path", std::string("Records/Row_") + nn}, {"component", "Text"}, {"field", "text"}})
        ["value"].get<std::string>();
  };
  // The day the play was stored (a date of the run's clock, so no midnight race).
  const std::string day = app.ok({{"cmd", "get"}, {"path", "DataManager"}, {"component", "DataManager"},
                                  {"field", "bookLastPlayList"}})["value"][0].get<std::string>();
  EXPECT_EQ(day.size(), 10u);
  // If midnight passes after the play, the stored day is the earlier one and this still holds.
  EXPECT_LE(day, today_text());
  EXPECT_EQ(row("01"), "1권 동물 얼굴: 1번 다 했어요 · " + day);
  EXPECT_EQ(row("02"), "2권 옷 입히기: 아직 안 했어요");

  // The switch and the two sliders, as a parent's fingers move them.
  EXPECT_TRUE(app.active("Caption_Toggle/Off"));
  app.tap("Caption_Toggle/Off");
  app.step(1);
  EXPECT_TRUE(app.active("Caption_Toggle/On"));
  // The label is only a place to let go of the knob; the value is expected to land between 0.45
  // and 0.55.
  app.ok({{"cmd", "drag"}, {"from", "Music_Slider/Handle_Area/Knob"}, {"to", "Music_Label"}, {"frames", 10}});
  app.ok({{"cmd", "drag"}, {"from", "Voice_Slider/Handle_Area/Knob"}, {"to", "Caption_Label"}, {"frames", 10}});
  app.step(2);
  auto field = [&](const char* name) {
    return app.ok({{"cmd", "get"}, {"path", "DataManager"}, {"component", "DataManager"}, {"field", name}})["value"];
  };
  // Read before quitting, while the values are not yet rounded, to compare with what the next
  // start loads.
  const float music = field("musicVolume").get<float>();
  const float voice = field("voiceVolume").get<float>();
  EXPECT_NEAR(music, 0.5f, 0.05f) << "the middle of the bar";
  EXPECT_NEAR(voice, 0.5f, 0.05f);
  EXPECT_EQ(field("isCaption"), true);
  EXPECT_EQ(app.quit(), 0);

  App again(data(), {"--service-url", service.url()});
  again.to_home();
  auto field2 = [&](const char* name) {
    return again.ok({{"cmd", "get"}, {"path", "DataManager"}, {"component", "DataManager"}, {"field", name}})["value"];
  };
  // Volumes come back with two decimals: 0.513 becomes 51.3, rounds to 51 and returns as 0.51.
  EXPECT_FLOAT_EQ(field2("musicVolume").get<float>(), std::round(music * 100) / 100);
  EXPECT_FLOAT_EQ(field2("voiceVolume").get<float>(), std::round(voice * 100) / 100);
  EXPECT_EQ(field2("isCaption"), true);
  EXPECT_EQ(again.quit(), 0);
}

}  // namespace
