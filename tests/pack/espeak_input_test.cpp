#include "tools/pack/espeak_input.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using tobarin::pack::espeak_input;
using tobarin::pack::mended_phonemes;

TEST(EspeakInput, TheVoicesUvularAndLaxSoundsAreMended) {
  const struct {
    const char* transcription;
    const char* mended;
  } cases[] = {
      {"tSh'inqu", "tSh'ingu"},          // 친구: ㄱ between voiced sounds
      {"h'anqu-L", "h'angu-L"},          // 한글
      {"q-'atShi", "k-'atShi"},          // 까치
      {"s'egjun,u-L d'ak-aj,o", "s'egjun,u-L d'ak-aj,o"},  // nothing to mend
      {"p'aq", "p'ak"},                  // a final ㄱ
      {"'aqk-a", "'akk-a"},              // ㄱ before a consonant
      {"s-'ada", "s-:'ada"},             // 싸다
      {"tS;-'ada", "tS;-:'ada"},         // 짜다
      {"s-:'a", "s-:'a"},                // already long
      {"'u-q,o", "'u-g,o"},              // stress marks between ㄱ and its vowel
  };
  for (const auto& c : cases) EXPECT_EQ(mended_phonemes(c.transcription), c.mended) << c.transcription;
}

TEST(EspeakInput, EachClauseGoesAsPhonemesOfItsPronunciation) {
  // 꼭 맞는 is transcribed as 꽁만는, each clause keeps its punctuation for the intonation.
  const std::string input = espeak_input("꼭 맞는 친구! 안녕, 고마워.");
  EXPECT_EQ(input.find('q'), std::string::npos) << input;
  EXPECT_EQ(input.rfind("[[k-'oNmann", 0), 0u) << input;
  EXPECT_NE(input.find("]]! [["), std::string::npos) << input;
  EXPECT_NE(input.find("]], [["), std::string::npos) << input;
  EXPECT_EQ(input.substr(input.size() - 3), "]].") << input;
}

TEST(EspeakInput, AClauseWithOtherLettersGoesAsText) {
  const std::string input = espeak_input("OK 버튼! 2권, 고마워.");
  EXPECT_EQ(input.rfind("OK 버튼! 2권, [[", 0), 0u) << input;
  EXPECT_EQ(input.substr(input.size() - 3), "]].") << input;
}

}  // namespace
