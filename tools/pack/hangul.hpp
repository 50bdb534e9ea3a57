#pragma once
// Hangul syllables as jamo (the Unicode arithmetic: syllable = 0xAC00 + (L·21 + V)·28 + T) and
// UTF-8 to code points and back, for the text tools.
#include <optional>
#include <string>
#include <string_view>

namespace tobarin::pack::hangul {

// One syllable as compatibility jamo: onset U'ㅇ' when it starts with a vowel, coda 0 when
// it has no final consonant.
struct Syllable {
  char32_t onset = U'ㅇ';
  char32_t vowel = U'ㅏ';
  char32_t coda = 0;
  bool operator==(const Syllable&) const = default;
};

// The jamo of a precomposed syllable; nothing for any other character.
std::optional<Syllable> split(char32_t c);
// The precomposed syllable; 0 when a part cannot stand in its place.
char32_t join(const Syllable& s);

// Invalid bytes become U+FFFD.
std::u32string decode_utf8(std::string_view text);
std::string encode_utf8(std::u32string_view text);

}  // namespace tobarin::pack::hangul
