// The title pages with an animated title word, played from their content packages: the word's
// first sequence, the opening effect ahead of the title narration, and what the word does once
// its first pass has played out.
#include "core/number_text.hpp"
#include "game/word_title_page.hpp"
#include "playthrough.hpp"

namespace {

using test_support::Playthrough;
using Json = engine::Json;

struct TitleWord {
  int volume;
  const char* firstSequence;
  const char* effect;  // "" for none
  double titleDelay;
  const char* restingSequence;  // the word's sequence once the first pass is over
  bool playsOn;                 // false: it holds on the last frame
};

const TitleWord kTitles[] = {
    {5, "idle_1", "Fx_EatApple", 0.4, "idle_1", true},
    {6, "play_1", "Fx_Elephant", 0.4, "play_1", false},
    {7, "play_1", "", 0, "idle_1", true},
    {8, "idle_1", "Fx_FamilyLaugh", 0.5, "idle_1", false},
    {10, "idle_1", "", 0, "idle_1", true},
    {11, "play_1", "", 0, "idle_1", true},
    {12, "play_1", "", 0, "play_1", false},
};

void PrintTo(const TitleWord& t, std::ostream* os) { *os << "volume " << t.volume; }

class TitleWordPage : public Playthrough, public ::testing::WithParamInterface<TitleWord> {
 protected:
  std::string word() {
    const Json ref = get("Contents/Page_0", kWordTitlePage, "m_WordClip");
    return ref.is_string() ? ref.get<std::string>() : "";
  }
  std::string sequence() { return get(word(), "ClipPlayer", "current_sequence").get<std::string>(); }
  bool playing() { return get(word(), "ClipPlayer", "playing").get<bool>(); }
};

TEST_P(TitleWordPage, TheWordTheOpeningEffectAndTheTitle) {
  const TitleWord& t = GetParam();
  const std::string vv = two_digits(t.volume);
  ASSERT_NE(place_from_package(vv, "vemo_b_kor_game_" + vv), nullptr);
  step(1);
  ASSERT_FALSE(word().empty()) << "the title word is wired";
  EXPECT_EQ(sequence(), t.firstSequence);
  EXPECT_TRUE(playing());

  const std::string title = "Nar_Title_" + vv + "_01";
  if (*t.effect) {
    ASSERT_TRUE(wait_until([&] { return started(t.effect) == 1; }, 120)) << "the opening effect";
    EXPECT_EQ(started(title), 0u);
    seconds(t.titleDelay - 0.1);
    EXPECT_EQ(started(title), 0u) << "the title waits for the effect";
    seconds(0.2);
  } else {
    ASSERT_TRUE(wait_until([&] { return started(title) == 1; }, 120));
  }
  EXPECT_EQ(started(title), 1u);
  ASSERT_TRUE(wait_until([&] { return active("*/Next_Glow"); })) << "the next button twinkles after the title";

  ASSERT_TRUE(wait_until([&] { return sequence() == t.restingSequence && playing() == t.playsOn; }, 60 * 10));
  seconds(3);
  EXPECT_EQ(sequence(), t.restingSequence) << "and stays so";
  EXPECT_EQ(playing(), t.playsOn);
}

INSTANTIATE_TEST_SUITE_P(Volumes, TitleWordPage, ::testing::ValuesIn(kTitles),
                         [](const ::testing::TestParamInfo<TitleWord>& p) { return "Volume" + std::to_string(p.param.volume); });

}  // namespace
