#pragma once
// What the narrations ("Nar_…" clips) did, read frame by frame from the automation `sounds`
// reply: the order in which they started and the most heard at once.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test_support {

inline bool is_voice(const std::string& name) { return name.rfind("Nar_", 0) == 0; }

class VoiceLog {
 public:
  std::vector<std::string> started;  // since the log began, in order; a repeat counts again
  std::size_t most_at_once = 0;

  // From the `sounds` list of now on: what already played is not counted.
  explicit VoiceLog(const nlohmann::json& sounds) { most_at_once = count(sounds, seen_); }

  // The `sounds` list of the next frame.
  void see(const nlohmann::json& sounds) {
    std::map<std::string, std::size_t> now;
    const std::size_t playing = count(sounds, now);
    for (const auto& [name, n] : now)
      for (std::size_t k = seen_[name]; k < n; ++k) started.push_back(name);
    seen_ = std::move(now);
    if (playing > most_at_once) most_at_once = playing;
  }

 private:
  // Counts the voices of the list by name; returns how many play.
  static std::size_t count(const nlohmann::json& sounds, std::map<std::string, std::size_t>& by_name) {
    std::size_t playing = 0;
    for (const auto& s : sounds) {
      const std::string name = s["name"].get<std::string>();
      if (!is_voice(name)) continue;
      ++by_name[name];
      if (s["playing"].get<bool>()) ++playing;
    }
    return playing;
  }
  std::map<std::string, std::size_t> seen_;
};

}  // namespace test_support
