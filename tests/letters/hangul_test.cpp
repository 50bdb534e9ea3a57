/*
 * Checks the splitting and joining of Hangul syllables, first against ICU as an independent
 * authority and then against small tables written by hand. The ICU half runs through the whole
 * syllable block, comparing its canonical decomposition and its character names with the indices
 * the functions under test give. The tables cover what Unicode data does not settle here: which
 * letters join at all, how a final sounds alone, and where a vowel stands. Letters are turned into
 * indices before the last two are asked, so those tests also lean on the index functions proved
 * earlier.
 */
#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <string>

#include "letters/hangul.hpp"

namespace {

std::string char_name(char32_t c) {
  // ICU writes into this buffer and reports an error if the name does not fit, in which case the
  // function returns "".
  char name[128];
  UErrorCode status = U_ZERO_ERROR;
  u_charName(static_cast<UChar32>(c), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
  return U_SUCCESS(status) ? name : "";
}

// "HANGUL CHOSEONG SSANGKIYEOK" → "SSANGKIYEOK".
std::string letter_part(const std::string& name, const std::string& prefix) {
  // A name without the expected prefix comes back whole and in brackets. It then cannot equal a
  // properly shortened one, and the failure message shows which character was wrong.
  return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : "(" + name + ")";
}

TEST(Hangul, EverySyllableSplitsAsTheStandardDecompositionAndComposesBack) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  ASSERT_TRUE(U_SUCCESS(status));
  // Counted separately so that a loop cut short by wrong constants is noticed at the end.
  int checked = 0;
  for (char32_t c = hangul::kFirstSyllable; c < hangul::kFirstSyllable + hangul::kSyllableCount; ++c) {
    const icu::UnicodeString parts = nfd->normalize(icu::UnicodeString(static_cast<UChar32>(c)), status);
    ASSERT_TRUE(U_SUCCESS(status));
    // The length counts UTF-16 units, and these jamo take one each: two for a syllable without a
    // final, three for one with.
    ASSERT_TRUE(parts.length() == 2 || parts.length() == 3) << std::hex << static_cast<unsigned>(c);
    const auto ours = hangul::decompose(c);
    ASSERT_TRUE(ours) << std::hex << static_cast<unsigned>(c);
    // ICU answers with conjoining jamo, whose blocks start at 0x1100 for initials and 0x1161 for
    // vowels, so subtracting gives the index. 한 (0xD55C) splits into 0x1112, 0x1161 and 0x11AB,
    // which is initial 18, vowel 0 and final 4.
    ASSERT_EQ(ours->initial, parts.char32At(0) - 0x1100) << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(ours->vowel, parts.char32At(1) - 0x1161) << std::hex << static_cast<unsigned>(c);
    // 0x11A7 lies one before the first final, 0x11A8, so real finals count from 1 and 0 is left to
    // mean none.
    ASSERT_EQ(ours->final, parts.length() == 3 ? parts.char32At(2) - 0x11A7 : 0) << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(hangul::compose(*ours), c);
    ++checked;
  }
  // 19 initials times 21 vowels times 28 finals, the empty one included.
  EXPECT_EQ(checked, 11172);
  // The code points just before and just after the syllable block, 0xAC00 to 0xD7A3, catch a bound
  // that is off by one.
  EXPECT_FALSE(hangul::decompose(0xABFF));
  EXPECT_FALSE(hangul::decompose(0xD7A4));
}

// The letters a child sees (compatibility jamo) name the same letters as the syllable parts.
TEST(Hangul, EachLetterStandsForThePartOfTheSameName) {
  for (int i = 0; i < hangul::kInitialCount; ++i) {
    EXPECT_EQ(letter_part(char_name(hangul::initial_letter(i)), "HANGUL LETTER "),
              letter_part(char_name(0x1100 + static_cast<char32_t>(i)), "HANGUL CHOSEONG "));
    // The way back must give the same index, so no two initials may share a letter.
    EXPECT_EQ(hangul::initial_index(hangul::initial_letter(i)), i);
  }
  for (int i = 0; i < hangul::kVowelCount; ++i) {
    EXPECT_EQ(letter_part(char_name(hangul::vowel_letter(i)), "HANGUL LETTER "),
              letter_part(char_name(0x1161 + static_cast<char32_t>(i)), "HANGUL JUNGSEONG "));
    EXPECT_EQ(hangul::vowel_index(hangul::vowel_letter(i)), i);
  }
  // Starts at 1, because final 0 means that there is none and has no letter to name.
  for (int i = 1; i < hangul::kFinalCount; ++i) {
    EXPECT_EQ(letter_part(char_name(hangul::final_letter(i)), "HANGUL LETTER "),
              letter_part(char_name(0x11A7 + static_cast<char32_t>(i)), "HANGUL JONGSEONG "));
    EXPECT_EQ(hangul::final_index(hangul::final_letter(i)), i);
  }
}

TEST(Hangul, LettersComposeIntoSyllablesOrNothing) {
  struct Case {
    // An empty final asks for an open syllable, while an empty syllable in the table means that
    // the letters must not join.
    const char *initial, *vowel, *final, *syllable;
  };
  const Case cases[] = {
      {"ㄱ", "ㅏ", "", "가"},  {"ㄱ", "ㅏ", "ㄴ", "간"}, {"ㅎ", "ㅏ", "ㄴ", "한"}, {"ㄱ", "ㅡ", "ㄹ", "글"},
      {"ㅇ", "ㅣ", "", "이"},  {"ㄸ", "ㅏ", "", "따"},   {"ㄱ", "ㅘ", "ㅇ", "광"}, {"ㅂ", "ㅏ", "ㄺ", "밝"},
      {"ㄱ", "ㅏ", "ㄸ", ""},  // ㄸ has no final form
      {"ㄳ", "ㅏ", "", ""},    // nor ㄳ an initial one
      {"ㅏ", "ㄱ", "", ""},    {"ㄱ", "", "", ""},        {"", "ㅏ", "", ""},       {"a", "ㅏ", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hangul::compose_text(c.initial, c.vowel, c.final), c.syllable) << c.initial << c.vowel << c.final;
}

TEST(Hangul, AFinalAloneIsSaidAsOneOfSevenSounds) {
  struct Case {
    const char *written, *said;
  };
  // Both sides are compared as final indices: ㅅ is final 19 and has to lead to ㄷ, final 7. Of the
  // clusters, ㄼ keeps its first letter, while ㄻ and ㄺ keep their second.
  const Case cases[] = {{"ㄱ", "ㄱ"}, {"ㅋ", "ㄱ"}, {"ㄲ", "ㄱ"}, {"ㄴ", "ㄴ"}, {"ㄷ", "ㄷ"}, {"ㅅ", "ㄷ"},
                        {"ㅆ", "ㄷ"}, {"ㅈ", "ㄷ"}, {"ㅊ", "ㄷ"}, {"ㅌ", "ㄷ"}, {"ㅎ", "ㄷ"}, {"ㄹ", "ㄹ"},
                        {"ㄼ", "ㄹ"}, {"ㅁ", "ㅁ"}, {"ㄻ", "ㅁ"}, {"ㅂ", "ㅂ"}, {"ㅍ", "ㅂ"}, {"ㅄ", "ㅂ"},
                        {"ㅇ", "ㅇ"}, {"ㄺ", "ㄱ"}};
  for (const Case& c : cases)
    EXPECT_EQ(hangul::spoken_final(hangul::final_index(hangul::first_code_point(c.written))),
              hangul::final_index(hangul::first_code_point(c.said)))
        << c.written;
  // No final stays no final.
  EXPECT_EQ(hangul::spoken_final(0), 0);
}

TEST(Hangul, VowelsStandBesideUnderOrAround) {
  using hangul::VowelPlace;
  struct Case {
    const char* vowel;
    VowelPlace place;
  };
  // Upright vowels stand to the right, level ones below, and those joined from both kinds, such as
  // ㅘ from ㅗ and ㅏ, go around the initial.
  const Case cases[] = {{"ㅏ", VowelPlace::right}, {"ㅓ", VowelPlace::right}, {"ㅣ", VowelPlace::right},
                        {"ㅕ", VowelPlace::right}, {"ㅗ", VowelPlace::below}, {"ㅛ", VowelPlace::below},
                        {"ㅜ", VowelPlace::below}, {"ㅠ", VowelPlace::below}, {"ㅡ", VowelPlace::below},
                        {"ㅘ", VowelPlace::around}, {"ㅢ", VowelPlace::around}, {"ㅟ", VowelPlace::around}};
  for (const Case& c : cases)
    EXPECT_EQ(hangul::vowel_place(hangul::vowel_index(hangul::first_code_point(c.vowel))), c.place) << c.vowel;
}

}  // namespace
