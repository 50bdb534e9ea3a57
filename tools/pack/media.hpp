#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>

#include "tools/pack/art.hpp"

namespace tobarin::pack {

// Spoken Korean (espeak-ng -v ko) from {"text": "..."}, said in its standard pronunciation and
// captioned with the text as written, encoded as Ogg Vorbis.
void make_narration(const nlohmann::json& item, const std::filesystem::path& out, const std::filesystem::path& tmp);
// What a narration is said from, for its build signature (changes when its pronunciation does).
std::string narration_speech(const nlohmann::json& item);
// An effect from {"tones": [{"wave": "sine", "freq": 880, "length": 0.08}, ...], "volume": 0.6}.
void make_effect(const nlohmann::json& item, const std::filesystem::path& out, const std::filesystem::path& tmp);
// A tune that loops cleanly: {"tempo": bpm, "notes": "C5 E5 G5 -", "bass": "C3 - G2 -",
// "wave": "triangle"}; every note is one beat, "-" is a rest, the length is whole beats.
void make_music(const nlohmann::json& item, const std::filesystem::path& out, const std::filesystem::path& tmp);
// An H.264 + AAC video: a coloured background, an optional bouncing picture (a PNG, empty
// path for none), timed captions in NanumSquareRound and a tune (as for make_music).
void make_video(const nlohmann::json& item, const std::filesystem::path& out, const std::filesystem::path& tmp,
                const std::filesystem::path& picture, const Fonts& fonts);

// Frequency of a note name such as "A4", "C#5" or "Bb3"; throws on a bad name.
double note_frequency(const std::string& name);

}  // namespace tobarin::pack
