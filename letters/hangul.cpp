#include "letters/hangul.hpp"

#include <array>

namespace hangul {
namespace {

constexpr std::array<char32_t, kInitialCount> kInitials = {
    0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141, 0x3142, 0x3143, 0x3145,
    0x3146, 0x3147, 0x3148, 0x3149, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
// Compatibility vowels run U+314F ㅏ .. U+3163 ㅣ in syllable order.
constexpr char32_t kFirstVowel = 0x314F;
constexpr std::array<char32_t, kFinalCount> kFinals = {
    0,      0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136, 0x3137, 0x3139, 0x313A,
    0x313B, 0x313C, 0x313D, 0x313E, 0x313F, 0x3140, 0x3141, 0x3142, 0x3144, 0x3145,
    0x3146, 0x3147, 0x3148, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};

template <std::size_t N>
int index_in(const std::array<char32_t, N>& letters, char32_t letter, std::size_t from) {
  for (std::size_t i = from; i < N; ++i)
    if (letters[i] == letter) return static_cast<int>(i);
  return -1;
}

}  // namespace

int initial_index(char32_t letter) { return index_in(kInitials, letter, 0); }
int vowel_index(char32_t letter) {
  return letter >= kFirstVowel && letter < kFirstVowel + kVowelCount ? static_cast<int>(letter - kFirstVowel) : -1;
}
int final_index(char32_t letter) { return letter == 0 ? -1 : index_in(kFinals, letter, 1); }

char32_t initial_letter(int index) {
  return index >= 0 && index < kInitialCount ? kInitials[static_cast<std::size_t>(index)] : 0;
}
char32_t vowel_letter(int index) {
  return index >= 0 && index < kVowelCount ? kFirstVowel + static_cast<char32_t>(index) : 0;
}
char32_t final_letter(int index) {
  return index >= 0 && index < kFinalCount ? kFinals[static_cast<std::size_t>(index)] : 0;
}

char32_t compose(const Syllable& p) {
  return kFirstSyllable + static_cast<char32_t>((p.initial * kVowelCount + p.vowel) * kFinalCount + p.final);
}

std::optional<Syllable> decompose(char32_t syllable) {
  if (syllable < kFirstSyllable || syllable >= kFirstSyllable + kSyllableCount) return std::nullopt;
  const int offset = static_cast<int>(syllable - kFirstSyllable);
  return Syllable{offset / (kVowelCount * kFinalCount), (offset / kFinalCount) % kVowelCount, offset % kFinalCount};
}

VowelPlace vowel_place(int vowel) {
  // ㅗ ㅛ ㅜ ㅠ ㅡ stand under; ㅘ ㅙ ㅚ ㅝ ㅞ ㅟ ㅢ wrap around; the rest stand to the right.
  switch (vowel) {
    case 8: case 12: case 13: case 17: case 18: return VowelPlace::below;
    case 9: case 10: case 11: case 14: case 15: case 16: case 19: return VowelPlace::around;
    default: return VowelPlace::right;
  }
}

int spoken_final(int final) {
  // ㄱ ㄲ ㄳ → ㄱ; ㄴ ㄵ ㄶ → ㄴ; ㄷ ㅅ ㅆ ㅈ ㅊ ㅌ ㅎ → ㄷ; ㄹ ㄼ ㄽ ㄾ ㅀ → ㄹ; ㄺ → ㄱ; ㄻ → ㅁ; ㅁ;
  // ㅂ ㅄ ㅍ ㄿ → ㅂ; ㅇ; ㅋ → ㄱ.
  static constexpr std::array<int, kFinalCount> kSpoken = {0, 1, 1, 1, 4, 4, 4, 7, 8, 1, 16, 8, 8, 8, 17, 8,
                                                           16, 17, 17, 7, 7, 21, 7, 7, 1, 7, 17, 7};
  return final >= 0 && final < kFinalCount ? kSpoken[static_cast<std::size_t>(final)] : 0;
}

std::string compose_text(std::string_view initial, std::string_view vowel, std::string_view final) {
  const int l = initial_index(first_code_point(initial));
  const int v = vowel_index(first_code_point(vowel));
  const int t = final.empty() ? 0 : final_index(first_code_point(final));
  if (l < 0 || v < 0 || t < 0) return {};
  return to_utf8(compose({l, v, t}));
}

char32_t first_code_point(std::string_view text) {
  if (text.empty()) return 0;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = b(0);
  int length = 0;
  char32_t c = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) length = 2, c = lead & 0x1F;
  else if ((lead & 0xF0) == 0xE0) length = 3, c = lead & 0x0F;
  else if ((lead & 0xF8) == 0xF0) length = 4, c = lead & 0x07;
  else return 0;
  if (text.size() < static_cast<std::size_t>(length)) return 0;
  for (int i = 1; i < length; ++i) {
    if ((b(static_cast<std::size_t>(i)) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b(static_cast<std::size_t>(i)) & 0x3F);
  }
  return c;
}

std::string to_utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace hangul
