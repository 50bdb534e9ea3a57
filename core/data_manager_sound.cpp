/*
 * Keeps two sound levels and the caption flag in step with the preferences store. Each save
 * updates the member first and then writes it as text; loading goes the other way and leaves a
 * member unchanged when its key holds no text. Levels pass through the same 0 to 1 clamp in both
 * directions.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/data_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/store/store.hpp"

namespace {

constexpr const char* kMusicKey = "MusicVolume";
constexpr const char* kVoiceKey = "VoiceVolume";
constexpr const char* kCaptionKey = "IsCaption";

// Rounds to two decimals, so a saved 0.456 comes back as 0.46 after a reload.
std::string level_text(float v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  return text;
}

// A stored level from 0 to 1; missing keeps `current`, anything else is logged and keeps it too.
float read_level(const char* key, float current) {
  const std::string text = engine::store::preferences().get(key);
  if (text.empty()) return current;
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // strtof stops at the first character it cannot use, so "0.5x" leaves `end` on the x and is
  // refused, as are "abc" and "nan"; "1.7" passes and is clamped to 1 below.
  if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) {
    engine::log::warning(std::string("preference ") + key + " holds \"" + text + "\", not a level; kept " +
                         level_text(current));
    return current;
  }
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void DataManager::SaveMusicVolume_PP(float volume) {
  musicVolume = std::clamp(volume, 0.0f, 1.0f);
  engine::store::preferences().set(kMusicKey, level_text(musicVolume));
}

void DataManager::SaveVoiceVolume_PP(float volume) {
  voiceVolume = std::clamp(volume, 0.0f, 1.0f);
  engine::store::preferences().set(kVoiceKey, level_text(voiceVolume));
}

void DataManager::SaveIsCaption_PP(bool on) {
  isCaption = on;
  engine::store::preferences().set(kCaptionKey, on ? "True" : "False");
}

void DataManager::LoadSoundSettings_PP() {
  musicVolume = read_level(kMusicKey, musicVolume);
  voiceVolume = read_level(kVoiceKey, voiceVolume);
  const std::string caption = engine::store::preferences().get(kCaptionKey);
  if (caption.empty()) return;
  std::string lower = caption;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Text other than "true" turns the flag off without a log line.
  isCaption = lower == "true";
}
