#pragma once
// A child's hands: seeded taps and drags on what the screen shows (the objects of a few
// component types: buttons and touch areas by default) and on any point of it, off the
// buttons that would leave where the child plays.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game_driver.hpp"

class RandomTouches {
 public:
  struct Target {
    std::string path;
    float x, y, w, h;
  };
  // The targets on screen, and where every object looked at stands (its fingerprint).
  struct Sight {
    std::vector<Target> targets;
    std::string fingerprint;
  };

  RandomTouches(App& app, const GameScreen& screen, unsigned seed,
                std::vector<std::string> types = {"Button", "Collider2D"},
                std::vector<std::string> leaving = {"Back_Btn", "Home_Btn"})
      : app_(app), screen_(screen), random_(seed), types_(std::move(types)), leaving_(std::move(leaving)) {}

  Sight look() {
    Sight sight;
    for (const std::string& type : types_) {
      const Json found = app_.ok({{"cmd", "find"}, {"component", type}});
      for (const Json& o : found["objects"]) {
        const Json& r = o["rect"];
        if (!r.is_array()) continue;
        Target t{o["path"].get<std::string>(), r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        if (t.w < 1 || t.h < 1 || !on_screen(t)) continue;
        sight.fingerprint += "|" + t.path + "@" + std::to_string(std::lround(t.x)) + "," + std::to_string(std::lround(t.y));
        if (leaves(o["name"].get<std::string>())) {
          avoid_.push_back(t);
          continue;
        }
        sight.targets.push_back(t);
      }
    }
    return sight;
  }

  // The last few touches, for the report of a failure.
  const std::vector<std::string>& history() const { return history_; }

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

 private:
  bool leaves(const std::string& name) const {
    return std::find(leaving_.begin(), leaving_.end(), name) != leaving_.end();
  }

  bool on_screen(const Target& t) const {
    return t.x + t.w > 0 && t.y + t.h > 0 && t.x < static_cast<float>(screen_.width) &&
           t.y < static_cast<float>(screen_.height);
  }

  void tap(const Json& p) {
    app_.ok({{"cmd", "tap"}, {"x", p[0]}, {"y", p[1]}});
    remember("tap " + p.dump());
  }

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

  // A point of the screen off the buttons that leave.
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
  std::mt19937 random_;
  std::vector<std::string> types_;
  std::vector<std::string> leaving_;
  std::vector<Target> avoid_;
  std::vector<std::string> history_;
};

// The lines of a log that report an error.
inline std::vector<std::string> error_lines(const std::string& log) {
  std::vector<std::string> errors;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("[error]", 0) == 0) errors.push_back(line);
  return errors;
}
