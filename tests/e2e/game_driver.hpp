#pragma once
// A volume game inside the running app, read and played through the automation protocol.
#include <filesystem>
#include <string>

#include "app_driver.hpp"

class GameDriver {
 public:
  // `page` is the game page's component type; screenshots go to <build>/screenshots/<shots>_<name>.png.
  GameDriver(App& app, std::string page, std::string shots) : app_(app), page_(std::move(page)), shots_(std::move(shots)) {}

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
  // The picture an image shows.
  std::string sprite(const std::string& path) { return get(path, "Image", "sprite").get<std::string>(); }
  bool playing(const std::string& name) {
    const Json reply = app_.ok({{"cmd", "sounds"}});
    for (const auto& s : reply["sounds"])
      if (s["name"] == name && s["playing"].get<bool>()) return true;
    return false;
  }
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
  void shoot(const std::string& name) {
    const auto dir = std::filesystem::path(TOBARIN_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    app_.ok({{"cmd", "screenshot"}, {"file", (dir / (shots_ + "_" + name + ".png")).string()}});
  }
  // From the shelf: downloads the volume from the service, plays it and waits for the title's
  // next button to glow.
  void download_and_open(const std::string& nn) {
    const std::string book = "Page_0/Items/Book_" + nn;
    app_.tap(book + "/Download_Btn");
    app_.run_until_active(book + "/Play_Btn", 2400);
    app_.tap(book + "/Play_Btn");
    app_.run_until_scene("vemo_b_kor_Contaner");
    app_.run_until_active("vemo_b_kor_game_" + nn, 1200);
    app_.run_until_active("Page_0/Next_Glow", 1200);
  }

 private:
  App& app_;
  std::string page_;
  std::string shots_;
};
