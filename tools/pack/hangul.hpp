#pragma once
// Hangul syllables as jamo letters, for the text tools: the arithmetic of letters/hangul.hpp
// seen as letters rather than indices.
#include <optional>
#include <string>
#include <string_view>

#include "letters/hangul.hpp"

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

using ::hangul::decode_utf8;
using ::hangul::encode_utf8;

}  // namespace tobarin::pack::hangul
