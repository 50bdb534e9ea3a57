#pragma once
// What every game does with a child's answer. A wrong one: the soft "fail" cue and a shake of
// the refused piece; the second wrong answer in a row adds a gentle spoken "try again" once
// the cue is over, said only when no narration speaks. A right one: the "collect" cue, and
// the row starts over.
#include <memory>

#include "audio/sound.hpp"
#include "engine/core/object.hpp"

class vemo_b_kor_game_ObjectManager;

// The built-in line said after the second wrong answer in a row.
inline constexpr const char* kTryAgainClip = "Sound/Shell/na_try_again";

// `piece` is what was refused (null when nothing moves). Returns the cue's sound.
std::shared_ptr<Sound> WrongAnswer(vemo_b_kor_game_ObjectManager* manager, engine::Object* piece);
std::shared_ptr<Sound> RightAnswer(vemo_b_kor_game_ObjectManager* manager);
