#pragma once
#include <string>

#include "audio/audio_controller.hpp"

// The home's spoken welcome: said on the first visit of a day (the day it was last said is
// kept in the preferences under kWelcomeDayKey), when no narration speaks; a touch stops it.
inline constexpr const char* kWelcomeClip = "Sound/Shell/na_welcome";
inline constexpr const char* kWelcomeDayKey = "WelcomeDay";

void WelcomeOncePerDay(Audio_Controller& table);

// Today's local date, "YYYY-MM-DD".
std::string LocalDate();
