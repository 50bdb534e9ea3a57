#pragma once
// Hangul syllables from their letters and back, by the Unicode arithmetic: a syllable is
// 0xAC00 + (initial * 21 + vowel) * 28 + final, with final 0 for none.
#include <optional>
#include <string>
#include <string_view>

namespace hangul {

inline constexpr char32_t kFirstSyllable = 0xAC00;
inline constexpr int kInitialCount = 19;
inline constexpr int kVowelCount = 21;
inline constexpr int kFinalCount = 28;  // index 0: no final consonant
inline constexpr int kSyllableCount = kInitialCount * kVowelCount * kFinalCount;  // 11,172

struct Syllable {
  int initial = 0;  // 0..18
  int vowel = 0;    // 0..20
  int final = 0;    // 0..27
};

// Indices of a letter (a compatibility jamo such as U+3131 ㄱ) in each position; -1 where the
// letter cannot stand there (ㄸ has no final form, ㄳ no initial one).
int initial_index(char32_t letter);
int vowel_index(char32_t letter);
int final_index(char32_t letter);  // 1..27

// The letters of each position, as compatibility jamo (final 0 is U+0000).
char32_t initial_letter(int index);
char32_t vowel_letter(int index);
char32_t final_letter(int index);

char32_t compose(const Syllable& parts);
std::optional<Syllable> decompose(char32_t syllable);

// How a vowel sits beside its initial consonant in the block.
enum class VowelPlace {
  right,  // ㅏ ㅓ ㅣ …: initial on the left, vowel on the right
  below,  // ㅗ ㅜ ㅡ …: initial on top, vowel under it
  around, // ㅘ ㅢ …: under and to the right
};
VowelPlace vowel_place(int vowel);

// The final of the same sound in a syllable said alone: every final consonant is said as one
// of ㄱ ㄴ ㄷ ㄹ ㅁ ㅂ ㅇ (갓 and 갖 are both said [갇]). 0 stays 0.
int spoken_final(int final);

// The syllable of UTF-8 letters `initial` + `vowel` (+ `final`, may be empty) as UTF-8, or ""
// when a part is missing or cannot stand in its place.
std::string compose_text(std::string_view initial, std::string_view vowel, std::string_view final = {});

// UTF-8 to code points (invalid bytes become U+FFFD) and back.
std::u32string decode_utf8(std::string_view text);
std::string encode_utf8(std::u32string_view text);
// The first code point of UTF-8 `text` (0 when empty), and one code point as UTF-8.
char32_t first_code_point(std::string_view text);
std::string to_utf8(char32_t c);

}  // namespace hangul
