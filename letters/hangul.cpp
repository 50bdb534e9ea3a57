/*
 * Converts between Hangul letters, syllables and UTF-8. Letters are first turned into indices by
 * position in the block, and compose and decompose do arithmetic on those indices. compose_text
 * chains the steps: it decodes each part, looks up its index, composes the syllable and encodes it
 * again. Lookups report a letter that does not fit with -1, and the reverse lookups give 0 for an
 * index out of range.
 */
#include "letters/hangul.hpp"

#include <array>

namespace hangul {
namespace {

// The place in the table is the syllable index, so the order must not change. The code points skip
// letters that cannot start a syllable.
constexpr std::array<char32_t, kInitialCount> kInitials = {
    0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141, 0x3142, 0x3143, 0x3145,
    0x3146, 0x3147, 0x3148, 0x3149, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
// Compatibility vowels run U+314F ㅏ .. U+3163 ㅣ in syllable order.
constexpr char32_t kFirstVowel = 0x314F;
constexpr std::array<char32_t, kFinalCount> kFinals = {
    0,      0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136, 0x3137, 0x3139, 0x313A,
    0x313B, 0x313C, 0x313D, 0x313E, 0x313F, 0x3140, 0x3141, 0x3142, 0x3144, 0x3145,
    0x3146, 0x3147, 0x3148, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};

// Returns the index in the whole table, not the distance from `from`; final_index starts at 1 to
// pass over the empty slot.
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

// Does not check ranges, so the caller must: a vowel of 21 would carry over into the next initial.
// For 한, (18 * 21 + 0) * 28 + 4 = 10588, which gives U+D55C.
char32_t compose(const Syllable& p) {
  return kFirstSyllable + static_cast<char32_t>((p.initial * kVowelCount + p.vowel) * kFinalCount + p.final);
}

std::optional<Syllable> decompose(char32_t syllable) {
  if (syllable < kFirstSyllable || syllable >= kFirstSyllable + kSyllableCount) return std::nullopt;
  const int offset = static_cast<int>(syllable - kFirstSyllable);
  // Undoes compose: offset 10588 gives 10588 / 588 = 18, 378 % 21 = 0 and 10588 % 28 = 4, so ㅎ, ㅏ,
  // ㄴ.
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

// Maps index to index: ㅅ at 19 becomes ㄷ at 7. The seven results map to themselves, so applying it
// twice changes nothing. An index out of range counts as no final.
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
  // An empty final is valid and means 0, while a letter that cannot close a syllable, such as ㄸ,
  // gives -1 and so an empty result.
  const int t = final.empty() ? 0 : final_index(first_code_point(final));
  if (l < 0 || v < 0 || t < 0) return {};
  return to_utf8(compose({l, v, t}));
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
    // sequence.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
    // For 가, bytes EA B0 80, the lead leaves 0xA, and adding six bits twice gives 0x2B0 and then
    // 0xAC00. A sequence cut off by the end of the text fails here before any read past it.
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      ok = (n >> 6) == 2;
      c = (c << 6) | (n & 0x3F);
    }
    out.push_back(ok ? c : U'\uFFFD');
    // After a bad sequence just one byte is skipped, so EA 41 becomes U+FFFD followed by A.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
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
  }
  return out;
}

char32_t first_code_point(std::string_view text) {
  // Four bytes hold the longest sequence. The cut may split a later character, but that does not
  // touch the first one.
  const std::u32string points = decode_utf8(text.substr(0, 4));
  return points.empty() ? 0 : points.front();
}

std::string to_utf8(char32_t c) { return encode_utf8(std::u32string_view(&c, 1)); }

}  // namespace hangul
