/*
 * Converts between a syllable and its jamo letters by way of the index arithmetic in
 * letters/hangul.hpp.
 */
#include "tools/pack/hangul.hpp"

namespace tobarin::pack::hangul {

std::optional<Syllable> split(char32_t c) {
  const auto parts = ::hangul::decompose(c);
  if (!parts) return std::nullopt;
  return Syllable{::hangul::initial_letter(parts->initial), ::hangul::vowel_letter(parts->vowel),
                  ::hangul::final_letter(parts->final)};
}

char32_t join(const Syllable& s) {
  const int l = ::hangul::initial_index(s.onset), v = ::hangul::vowel_index(s.vowel);
  // A coda of 0 takes final index 0 without a lookup, so it is not mistaken for a bad letter.
  const int t = s.coda ? ::hangul::final_index(s.coda) : 0;
  if (l < 0 || v < 0 || t < 0) return 0;
  return ::hangul::compose({l, v, t});
}

}  // namespace tobarin::pack::hangul
