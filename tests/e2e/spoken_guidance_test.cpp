// Spoken guidance where a child who cannot read is left alone: the home's welcome once a day,
// the shelf's "choose a book", its word while a volume downloads and when it is ready. Each
// stops at a touch.
#include "app_driver.hpp"

namespace {

// How often a sound of that name was started, and whether one plays now.
struct Heard {
  int started = 0;
  bool playing = false;
};

Heard heard(App& app, const std::string& name) {
  Heard h;
  const Json reply = app.ok({{"cmd", "sounds"}});
  for (const auto& s : reply["sounds"])
    if (s["name"] == name) {
      ++h.started;
      h.playing = h.playing || s["playing"].get<bool>();
    }
  return h;
}

// Steps until a sound of that name plays (at most `frames`).
bool until_playing(App& app, const std::string& name, int frames = 240) {
  for (int i = 0; i < frames; ++i, app.step(1))
    if (heard(app, name).playing) return true;
  return false;
}

TEST_F(E2E, TheHomeWelcomesOnceADayAndATouchStopsIt) {
  LocalService service(dir);
  {
    App app(data(), {"--service-url", service.url()});
    app.to_home();
    ASSERT_TRUE(until_playing(app, "na_welcome")) << "the first visit of the day";
    app.tap("Title");
    app.step(1);
    EXPECT_FALSE(heard(app, "na_welcome").playing) << "a touch stops it";
    EXPECT_EQ(app.quit(), 0);
  }
  App again(data(), {"--service-url", service.url()});
  again.to_home();
  again.step(120);
  EXPECT_EQ(heard(again, "na_welcome").started, 0) << "said once a day";
  EXPECT_EQ(again.quit(), 0);
}

TEST_F(E2E, TheShelfAsksForABookAndSpeaksThroughADownload) {
  LocalService service(dir);
  App app(data(), {"--service-url", service.url()});
  app.to_shelf();
  ASSERT_TRUE(until_playing(app, "na_choose_book")) << "on entering the shelf";
  app.tap("Page_0/Items/Book_05/Download_Btn");
  ASSERT_TRUE(until_playing(app, "na_download_wait")) << "while the volume downloads";
  EXPECT_FALSE(heard(app, "na_choose_book").playing) << "one line at a time";
  app.run_until_active("Page_0/Items/Book_05/Play_Btn", 2400);
  ASSERT_TRUE(until_playing(app, "na_book_ready", 30)) << "once it is ready";
  EXPECT_FALSE(heard(app, "na_download_wait").playing);
  EXPECT_EQ(heard(app, "na_download_wait").started, 1);
  app.tap("Page_0/Items/Book_05/Cover_Img");
  app.step(1);
  EXPECT_FALSE(heard(app, "na_book_ready").playing) << "a touch stops it";
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
