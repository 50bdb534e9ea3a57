#pragma once
// The letters the corner teaches and the names its scene, content and clips share.
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "letters/hangul.hpp"

namespace letters {

struct BasicLetter {
  std::string_view jamo;  // "ㄱ"
  std::string_view id;    // "g": file names of its pictures and clips
};

// The 14 basic consonants and 10 basic vowels, in teaching order.
inline constexpr std::array<BasicLetter, 24> kBasicLetters = {{
    {"ㄱ", "g"}, {"ㄴ", "n"}, {"ㄷ", "d"}, {"ㄹ", "r"}, {"ㅁ", "m"}, {"ㅂ", "b"}, {"ㅅ", "s"},
    {"ㅇ", "ng"}, {"ㅈ", "j"}, {"ㅊ", "ch"}, {"ㅋ", "k"}, {"ㅌ", "t"}, {"ㅍ", "p"}, {"ㅎ", "h"},
    {"ㅏ", "a"}, {"ㅑ", "ya"}, {"ㅓ", "eo"}, {"ㅕ", "yeo"}, {"ㅗ", "o"}, {"ㅛ", "yo"}, {"ㅜ", "u"},
    {"ㅠ", "yu"}, {"ㅡ", "eu"}, {"ㅣ", "i"},
}};
inline constexpr std::size_t kConsonantCount = 14;

// Syllable indices of the basic consonants as initials and of the basic vowels.
inline constexpr std::array<int, 14> kBasicInitials = {0, 2, 3, 5, 6, 7, 9, 11, 12, 14, 15, 16, 17, 18};
inline constexpr std::array<int, 10> kBasicVowels = {0, 2, 4, 6, 8, 12, 13, 17, 18, 20};
// No final, then the seven final sounds every final consonant is said as (ㄱ ㄴ ㄷ ㄹ ㅁ ㅂ ㅇ).
inline constexpr std::array<int, 8> kSpokenFinals = {0, 1, 4, 7, 8, 16, 17, 21};

inline constexpr int kMaxStrokes = 5;

// A stroke picture: a square of `size` pixels with the letter's box (its data's 0..box
// square, y down) drawn `box` pixels wide, `inset` pixels from the top-left corner.
struct StrokePicture {
  float size = 640, inset = 70, box = 500;
};
inline constexpr StrokePicture kStrokePicture{};

// The clip that says syllable `c` alone: "Sound/Letters/Syllables/AC00".
inline std::string SyllableClip(char32_t c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
  return std::string("Sound/Letters/Syllables/") + hex;
}

}  // namespace letters
