/*
 * Speaks the welcome at most once per local date, comparing today's text with the stored one.
 */
#include "shell/spoken_welcome.hpp"

#include <cstdio>
#include <ctime>

#include "audio/spoken_guidance.hpp"
#include "engine/store/store.hpp"

std::string LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

void WelcomeOncePerDay(Audio_Controller& table) {
  auto& prefs = engine::store::preferences();
  const std::string today = LocalDate();
  if (prefs.get(kWelcomeDayKey) == today) return;
  // The day is stored only if a line was returned, so a visit without one leaves the welcome for
  // the next.
  if (SayGuidance(table, kWelcomeClip)) prefs.set(kWelcomeDayKey, today);
}
