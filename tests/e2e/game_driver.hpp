#pragma once
// A volume game inside the running app, read and played through the automation protocol.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app_driver.hpp"
#include "tests/support/voice_log.hpp"

// A screen size the games are played at.
struct GameScreen {
  int width;
  int height;
  std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
  bool wide() const { return width * 9 == height * 16; }
};

// A wide and a 4:3 screen.
inline constexpr GameScreen kGameScreens[] = {{1920, 1080}, {1024, 768}};

class GameDriver {
 public:
  // `page` is the game page's component type; screenshots go to <build>/screenshots/<shots>_<name>.png.
  GameDriver(App& app, std::string page, std::string shots) : app_(app), page_(std::move(page)), shots_(std::move(shots)) {}
  // The same at a screen size: the shots are named <shots>_<WxH>_<name>.png.
  GameDriver(App& app, std::string page, const std::string& shots, const GameScreen& screen)
      : app_(app), page_(std::move(page)), shots_(shots + "_" + screen.name()), screen_(screen) {}

  // A field of the game page.
  Json page(const std::string& field) {
    return app_.ok({{"cmd", "get"}, {"path", "*/Page_1"}, {"component", page_}, {"field", field}})["value"];
  }
  Json get(const std::string& path, const std::string& component, const std::string& field) {
    return app_.ok({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
  }
  // How many sounds of that name were ever started.
  std::size_t started(const std::string& name) {
    std::size_t n = 0;
    const Json reply = app_.ok({{"cmd", "sounds"}});
    for (const auto& s : reply["sounds"])
      if (s["name"] == name) ++n;
    return n;
  }
  // Steps until `name` has been started `count` times; false after about `frames`.
  bool until_started(const std::string& name, std::size_t count, int frames = 900) {
    for (int i = 0; i < frames && started(name) < count; i += 5) app_.step(5);
    return started(name) >= count;
  }
  Json sounds() { return app_.ok({{"cmd", "sounds"}})["sounds"]; }
  // Steps one frame at a time, each seen by `log`, until `done` (up to `frames`); whether it holds.
  template <class F>
  bool listen(test_support::VoiceLog& log, F done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      app_.step(1);
      log.see(sounds());
    }
    return done();
  }
  // The picture an image shows.
  std::string sprite(const std::string& path) { return get(path, "Image", "sprite").get<std::string>(); }
  bool playing(const std::string& name) { return app_.playing(name); }
  // Steps one frame at a time until `done`; false after `frames`.
  template <class F>
  bool until(F done, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      app_.step(1);
    }
    return done();
  }
  // The screen rect [x, y, w, h] of an active object, or null.
  Json rect(const std::string& path) {
    const Json r = app_.send({{"cmd", "find"}, {"path", path}});
    if (!r.value("ok", false) || r["objects"].empty()) return nullptr;
    return r["objects"][0]["rect"];
  }
  // The object lies whole on a screen of that size.
  bool inside(const std::string& path, int width, int height) {
    const Json r = rect(path);
    return r.is_array() && r[0].get<float>() >= 0 && r[1].get<float>() >= 0 &&
           r[0].get<float>() + r[2].get<float>() <= static_cast<float>(width) + 0.5f &&
           r[1].get<float>() + r[3].get<float>() <= static_cast<float>(height) + 0.5f;
  }
  // The object lies whole on the driver's screen.
  bool inside(const std::string& path) { return inside(path, screen_.width, screen_.height); }
  std::filesystem::path shoot(const std::string& name) {
    const auto dir = std::filesystem::path(TOBARIN_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const auto file = dir / (shots_ + "_" + name + ".png");
    app_.ok({{"cmd", "screenshot"}, {"file", file.string()}});
    return file;
  }
  // From the shelf: downloads the volume from the service and plays it until its game root shows.
  void download_and_play(const std::string& nn) { app_.download_and_play(nn); }
  // The same, then waits up to `frames` for the title's next button to glow.
  void download_and_open(const std::string& nn, int frames = 1200) {
    download_and_play(nn);
    app_.run_until_active("Page_0/Next_Glow", frames);
  }
  // From the home to the glowing title of the volume: the title narration once, the music and
  // the next button on screen (shot "title").
  void open_title(const std::string& nn, int frames = 1200) {
    app_.to_shelf();
    download_and_open(nn, frames);
    EXPECT_EQ(started("Nar_Title_" + nn + "_01"), 1u) << "the title narration";
    EXPECT_TRUE(playing("BGM_" + nn)) << "the music";
    EXPECT_TRUE(inside("Page_0/Next_Btn")) << "the next button";
    shoot("title");
  }
  // The next button, then the game page.
  void to_game_page() {
    app_.tap("Page_0/Next_Btn");
    app_.run_until_active("Page_1", 120);
  }
  // The end popup is up: "Nar_Yeah" once, "Nar_Good" when it has ended, the retry button on
  // screen, then the fireworks (shot "end").
  void expect_end_popup() {
    EXPECT_EQ(started("Nar_Yeah"), 1u);
    test_support::VoiceLog voices(sounds());
    EXPECT_TRUE(listen(voices, [&] { return started("Nar_Good") == 1; }, 300)) << "the praise after the cheer";
    EXPECT_EQ(voices.most_at_once, 1u) << "one line after the other";
    app_.run_until_active("EndPopupBtns/Retry_Btn", 30);
    EXPECT_TRUE(inside("*/Retry_Btn")) << "the retry button";
    app_.run_until_active("Fireworks/FireWork_*", 300);
    app_.step(20);
    shoot("end");
  }
  // The end plays out: the fireworks once the popup's clip is over (shot "end"), then "try
  // again" once the praise is over.
  void expect_end_plays_out() {
    app_.run_until_active("Fireworks/FireWork_*", 300);
    shoot("end");
    test_support::VoiceLog voices(sounds());
    EXPECT_TRUE(listen(voices, [&] { return started("Nar_Retry") == 1; }, 1200)) << "try again";
    EXPECT_LE(voices.most_at_once, 1u) << "one line after the other";
  }
  // The retry button: the popup closes.
  void retry() {
    app_.tap("*/Retry_Btn");
    app_.step(2);
    EXPECT_FALSE(app_.active("Page_1/EndPopup")) << "retry closes the end popup";
  }

 protected:
  App& app_;

 private:
  std::string page_;
  std::string shots_;
  GameScreen screen_{1920, 1080};
};

// A game played at every screen of kGameScreens against the local service: each run starts the
// app afresh on an empty data folder with `seed` (and the further arguments of `more`).
class GameE2E : public E2E {
 protected:
  using MoreArgs = std::function<std::vector<std::string>(const GameScreen&)>;

  template <class Play>
  void on_every_screen(int seed, Play play, const MoreArgs& more = nullptr) {
    LocalService service(dir);
    for (const GameScreen& screen : kGameScreens) {
      SCOPED_TRACE(screen.name());
      std::filesystem::remove_all(data());
      std::vector<std::string> args{"--service-url", service.url(), "--seed", std::to_string(seed), "--screen",
                                    screen.name()};
      if (more) {
        const auto extra = more(screen);
        args.insert(args.end(), extra.begin(), extra.end());
      }
      App app(data(), args);
      play(app, screen);
    }
  }
};
