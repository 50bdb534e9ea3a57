#pragma once
// A random child: taps and drags whatever the open game shows (its buttons and touch areas,
// and any point of the screen), seeded, until the game's end: once the end popup counts the
// finished play the child stops and listens for "Nar_Retry". It fails on a dialog, on leaving
// the game, on a game that stops answering or never ends, and on an end without "Nar_Retry".
#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "random_touches.hpp"

class RandomChild {
 public:
  struct Result {
    std::string failure;  // "" when the end was heard
    int touches = 0;
    double virtual_seconds = 0;
    double real_seconds = 0;
  };

  // A game that shows nothing new for this long although the child keeps touching has stopped
  // answering; a game not ended after the longest play is stuck.
  static constexpr double kSilentSeconds = 90;
  static constexpr double kLongestPlaySeconds = 20 * 60;
  // From the end popup to "Nar_Retry" at the most.
  static constexpr int kListenFrames = 15 * 60;

  RandomChild(App& app, const GameScreen& screen, int volume, unsigned seed)
      : app_(app), volume_(volume), hands_(app, screen, seed) {}

  // Plays the game on screen to its end popup and "Nar_Retry".
  Result play_to_end() {
    Result result;
    const auto real_start = std::chrono::steady_clock::now();
    const double start = now();
    double last_change = start;
    std::string last_look;
    const int finished_before = finished_plays();
    while (true) {
      const double t = now();
      result.virtual_seconds = t - start;
      const Look look = looks();
      if (!look.failure.empty()) {
        result.failure = look.failure;
        break;
      }
      if (look.ended) break;
      if (finished_plays() > finished_before) {
        if (!listen_for("Nar_Retry")) result.failure = "the end popup came, but no \"Nar_Retry\" within 15 s";
        break;
      }
      if (look.fingerprint != last_look) {
        last_look = look.fingerprint;
        last_change = t;
      } else if (t - last_change > kSilentSeconds) {
        result.failure = "nothing changed for " + std::to_string(static_cast<int>(kSilentSeconds)) + " s";
        break;
      }
      if (result.virtual_seconds > kLongestPlaySeconds) {
        result.failure = "not ended after " + std::to_string(static_cast<int>(kLongestPlaySeconds)) + " s";
        break;
      }
      hands_.touch(look.targets);
      ++result.touches;
    }
    result.virtual_seconds = now() - start;
    result.real_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - real_start).count();
    if (!result.failure.empty()) {
      result.failure += " (after " + std::to_string(result.touches) + " touches; the last:";
      for (const std::string& step : hands_.history()) result.failure += " " + step;
      result.failure += ")";
    }
    return result;
  }

 private:
  struct Look {
    std::vector<RandomTouches::Target> targets;
    std::string fingerprint;
    bool ended = false;
    std::string failure;
  };

  double now() { return app_.ok({{"cmd", "step"}, {"frames", 0}})["time"].get<double>(); }

  int finished_plays() {
    const Json list = app_.ok({{"cmd", "get"}, {"path", "DataManager"}, {"component", "DataManager"},
                               {"field", "bookFinishList"}})["value"];
    return list[static_cast<std::size_t>(volume_ - 1)].get<int>();
  }

  bool heard(const std::string& name) {
    const Json sounds = app_.ok({{"cmd", "sounds"}});
    return std::any_of(sounds["sounds"].begin(), sounds["sounds"].end(), [&](const Json& s) { return s["name"] == name; });
  }

  bool listen_for(const std::string& name) {
    for (int frames = 0; frames < kListenFrames && !heard(name); frames += 10) app_.step(10);
    return heard(name);
  }

  // What the child sees: the touch targets, whether the end was heard, and what went wrong.
  Look looks() {
    Look look;
    const Json dialog = app_.ok({{"cmd", "dialog"}})["dialog"];
    if (!dialog.is_null()) {
      // The one message a game shows by design: the picture was saved. The child closes it.
      if (dialog["message"] == "이미지가 저장되었습니다." && !dialog["buttons"].empty()) {
        app_.ok({{"cmd", "dialog_press"}, {"button", dialog["buttons"][0]}});
      } else {
        look.failure = "a dialog: " + dialog.dump();
        return look;
      }
    }
    const std::string scene = app_.ok({{"cmd", "scene"}})["name"].get<std::string>();
    if (scene != "vemo_b_kor_Contaner") {
      look.failure = "left the game for " + scene;
      return look;
    }
    const Json sounds = app_.ok({{"cmd", "sounds"}});
    for (const Json& s : sounds["sounds"])
      if (s["name"] == "Nar_Retry") look.ended = true;
    look.fingerprint = std::to_string(sounds["sounds"].size());
    RandomTouches::Sight sight = hands_.look();
    look.fingerprint += sight.fingerprint;
    look.targets = std::move(sight.targets);
    return look;
  }

  App& app_;
  int volume_;
  RandomTouches hands_;
};
