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

#include "game_driver.hpp"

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
      : app_(app), screen_(screen), volume_(volume), random_(seed) {}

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
      touch(look.targets);
      ++result.touches;
    }
    result.virtual_seconds = now() - start;
    result.real_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - real_start).count();
    if (!result.failure.empty()) {
      result.failure += " (after " + std::to_string(result.touches) + " touches; the last:";
      for (const std::string& step : history_) result.failure += " " + step;
      result.failure += ")";
    }
    return result;
  }

 private:
  struct Target {
    std::string path;
    float x, y, w, h;
  };
  struct Look {
    std::vector<Target> targets;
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
    for (const char* type : {"Button", "Collider2D"}) {
      const Json found = app_.ok({{"cmd", "find"}, {"component", type}});
      for (const Json& o : found["objects"]) {
        const Json& r = o["rect"];
        if (!r.is_array()) continue;
        Target t{o["path"].get<std::string>(), r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        if (t.w < 1 || t.h < 1 || !on_screen(t)) continue;
        look.fingerprint += "|" + t.path + "@" + std::to_string(std::lround(t.x)) + "," + std::to_string(std::lround(t.y));
        if (leaves_game(o["name"].get<std::string>())) {
          avoid_.push_back(t);
          continue;
        }
        look.targets.push_back(t);
      }
    }
    return look;
  }

  // The buttons that leave the game: the child stays in it.
  static bool leaves_game(const std::string& name) { return name == "Back_Btn" || name == "Home_Btn"; }

  bool on_screen(const Target& t) const {
    return t.x + t.w > 0 && t.y + t.h > 0 && t.x < static_cast<float>(screen_.width) &&
           t.y < static_cast<float>(screen_.height);
  }

  // One touch: mostly a target (a tap, or a drag onto another target or anywhere), sometimes
  // any point; then a pause, now and then a long one (a child listens, too).
  void touch(const std::vector<Target>& targets) {
    const int kind = pick(0, 99);
    if (targets.empty() || kind < 15) {
      tap(any_point());
    } else if (kind < 55) {
      const Json p = centre(pick(targets));
      if (!avoided(p[0].get<float>(), p[1].get<float>())) tap(p);
    } else {
      const Target& from = pick(targets);
      const Json to = kind < 90 ? centre(pick(targets)) : any_point();
      const Json at = centre(from);
      const int frames = pick(6, 24);
      app_.ok({{"cmd", "drag"}, {"from", at}, {"to", to}, {"frames", frames}});
      remember("drag " + from.path + " " + at.dump() + "→" + to.dump());
    }
    avoid_.clear();
    const int pause = pick(0, 99) < 5 ? pick(60, 240) : pick(0, 20);
    app_.step(pause);
  }

  void tap(const Json& p) {
    app_.ok({{"cmd", "tap"}, {"x", p[0]}, {"y", p[1]}});
    remember("tap " + p.dump());
  }

  // The last few touches, for the report of a failure.
  void remember(std::string step) {
    history_.push_back(std::move(step));
    if (history_.size() > 6) history_.erase(history_.begin());
  }

  // A point inside the target, near its centre.
  Json centre(const Target& t) {
    const float fx = 0.5f + static_cast<float>(pick(-25, 25)) / 100.0f;
    const float fy = 0.5f + static_cast<float>(pick(-25, 25)) / 100.0f;
    return Json::array({clamp_x(t.x + t.w * fx), clamp_y(t.y + t.h * fy)});
  }

  // A point of the screen off the buttons that leave the game.
  Json any_point() {
    for (;;) {
      const float x = static_cast<float>(pick(0, screen_.width - 1)), y = static_cast<float>(pick(0, screen_.height - 1));
      if (!avoided(x, y)) return Json::array({x, y});
    }
  }

  bool avoided(float x, float y) const {
    return std::any_of(avoid_.begin(), avoid_.end(), [&](const Target& t) {
      return x >= t.x - 8 && x <= t.x + t.w + 8 && y >= t.y - 8 && y <= t.y + t.h + 8;
    });
  }

  float clamp_x(float x) const { return std::clamp(x, 0.0f, static_cast<float>(screen_.width - 1)); }
  float clamp_y(float y) const { return std::clamp(y, 0.0f, static_cast<float>(screen_.height - 1)); }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  const Target& pick(const std::vector<Target>& list) {
    return list[static_cast<std::size_t>(pick(0, static_cast<int>(list.size()) - 1))];
  }

  App& app_;
  GameScreen screen_;
  int volume_;
  std::mt19937 random_;
  std::vector<Target> avoid_;
  std::vector<std::string> history_;
};
