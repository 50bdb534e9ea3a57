/*
 * Pins down how written Korean is turned into a respelling of its sound, and checks the jamo and
 * UTF-8 helpers beside it. The pronunciation tests are tables of written and spoken pairs run
 * through one shared helper, grouped by sound rule and ending with whole sentences where several
 * rules act at once. Many pairs are contrasts, with similar spelling but a different outcome, so a
 * change to one rule can show up in another rule's table.
 */
#include "tools/pack/pronunciation.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tools/pack/hangul.hpp"

namespace {

using tobarin::pack::standard_pronunciation;

struct Case {
  const char* written;
  const char* spoken;
};

void expect_spoken(std::initializer_list<Case> cases) {
  // A mismatch does not stop the loop, so one run reports all the failing pairs; the written form
  // is streamed because the failure text would otherwise lack it.
  for (const auto& c : cases) EXPECT_EQ(standard_pronunciation(c.written), c.spoken) << "written: " << c.written;
}

// In 없다 the cluster ㅄ shrinks to ㅂ, which then tenses ㄷ, giving 업따. ㄺ keeps ㄱ in 읽다 but ㄹ before
// the ㄱ of 읽고, while the noun 닭고기 still keeps ㄱ.
TEST(Pronunciation, FinalsAreNeutralisedAndClustersSimplified) {
  expect_spoken({
      {"부엌", "부억"}, {"옷", "옫"}, {"낮", "낟"}, {"꽃", "꼳"}, {"앞", "압"}, {"닭", "닥"}, {"값", "갑"},
      {"넋", "넉"}, {"몫", "목"}, {"없다", "업따"}, {"넓다", "널따"}, {"밟다", "밥따"}, {"읽다", "익따"},
      {"읽고", "일꼬"}, {"닭고기", "닥꼬기"}, {"앉다", "안따"}, {"깎다", "깍따"},
  });
}

// A cluster splits: 닭을 leaves ㄹ behind and moves ㄱ, giving 달글.
TEST(Pronunciation, FinalsLinkToAFollowingVowel) {
  expect_spoken({
      {"옷이", "오시"}, {"꽃을", "꼬츨"}, {"밭에", "바테"}, {"닭을", "달글"}, {"앉아", "안자"}, {"넋이", "넉씨"},
      {"값을", "갑쓸"}, {"없어", "업써"}, {"맛있어요", "마시써요"}, {"할아버지", "하라버지"},
      // A compound's or the next word's vowel takes the neutralised final.
      {"윗옷을", "위도슬"}, {"겉옷", "거돋"}, {"맛없다", "마덥따"}, {"꽃 위", "꼬뒤"}, {"밭 아래", "바다래"},
  });
}

// 놓고 fuses ㅎ and ㄱ into ㅋ. 옷 한 벌 needs ㅅ neutralised to ㄷ first, which then merges with ㅎ into ㅌ
// across the space.
TEST(Pronunciation, HMergesWithAStopOrFallsSilent) {
  expect_spoken({
      {"놓고", "노코"}, {"좋던", "조턴"}, {"않다", "안타"}, {"닳지", "달치"}, {"좋소", "조쏘"}, {"놓는", "논는"},
      {"뚫는", "뚤른"}, {"놓아", "노아"}, {"좋아요", "조아요"}, {"않아", "아나"}, {"많이", "마니"}, {"싫어", "시러"}, {"국화", "구콰"}, {"먹히다", "머키다"},
      {"밝히다", "발키다"}, {"좁히다", "조피다"}, {"넓히다", "널피다"}, {"앉히다", "안치다"}, {"맏형", "마텽"},
      {"깨끗해요", "깨끄태요"}, {"옷 한 벌", "오탄 벌"}, {"낮 한때", "나탄때"},
  });
}

// Order matters in 맞혀: ㅈ and ㅎ merge to 쳐, which then contracts to 처.
TEST(Pronunciation, PalatalisationAndContractedVowels) {
  expect_spoken({
      {"굳이", "구지"}, {"같이", "가치"}, {"끝이", "끄치"}, {"붙이다", "부치다"}, {"닫히다", "다치다"},
      {"붙여", "부처"}, {"맞혀", "마처"}, {"가져", "가저"}, {"다쳐", "다처"}, {"쪄", "쩌"},
      {"희망", "히망"}, {"무늬", "무니"}, {"띄어", "띠어"}, {"의사", "의사"}, {"우리의 소원", "우리에 소원"},
  });
}

// 신고 tenses and 친구 does not, though both have ㄴ before ㄱ, so the sounds alone cannot decide.
TEST(Pronunciation, TensingAfterStopsVerbStemsAndTheAdnominalL) {
  expect_spoken({
      {"국밥", "국빱"}, {"옷고름", "옫꼬름"}, {"꽃다발", "꼳따발"}, {"낯설다", "낟썰다"}, {"돋보기", "돋뽀기"},
      {"고맙습니다", "고맙씀니다"}, {"신고", "신꼬"}, {"감다", "감따"}, {"안고", "안꼬"}, {"넓게", "널께"},
      {"할 것을", "할꺼슬"}, {"갈 수 있어요", "갈쑤 이써요"},
      // Nouns and Sino-Korean words tense nothing by rule: only the listed ones.
      {"친구", "친구"}, {"남자", "남자"}, {"신발", "신발"}, {"감기", "감기"}, {"안다", "안다"}, {"완성", "완성"},
      {"인사말", "인사말"}, {"곰돌이", "곰도리"}, {"그림도", "그림도"}, {"손가락", "손까락"}, {"갈등", "갈뜽"},
      {"알록달록", "알록딸록"},
  });
}

// 협력 takes two steps: ㄹ becomes ㄴ after ㅂ, then that ㄴ turns ㅂ into ㅁ, giving 혐녁.
TEST(Pronunciation, NasalAndLateralAssimilation) {
  expect_spoken({
      {"국물", "궁물"}, {"밥물", "밤물"}, {"앞마당", "암마당"}, {"웃는", "운는"}, {"있는", "인는"},
      {"담력", "담녁"}, {"종로", "종노"}, {"막론", "망논"}, {"백리", "뱅니"}, {"협력", "혐녁"}, {"십리", "심니"},
      {"신라", "실라"}, {"난로", "날로"}, {"칼날", "칼랄"}, {"물난리", "물랄리"}, {"의견란", "의견난"},
      {"생산량", "생산냥"},
      // Across the words of a breath group, which are then written together.
      {"책 넣는다", "챙넌는다"}, {"밥 먹는다", "밤멍는다"}, {"흙 말리다", "흥말리다"}, {"옷 맞추다", "온맏추다"},
      {"값 매기다", "감매기다"}, {"꼭 맞는", "꽁만는"}, {"색칠 놀이", "색칠로리"}, {"친구를 눌러", "친구를 눌러"},
  });
}

// The added ㄴ sets off further changes: 할 일 gains ㄴ, which becomes ㄹ after ㄹ, giving 할릴.
TEST(Pronunciation, NInsertion) {
  expect_spoken({
      {"솜이불", "솜니불"}, {"색연필", "생년필"}, {"한여름", "한녀름"}, {"꽃잎", "꼰닙"}, {"옷 입다", "온닙따"},
      {"한 일", "한닐"}, {"할 일", "할릴"}, {"잘 입다", "잘립따"}, {"친구는 이제", "친구는 이제"},
  });
}

// Letter names override the ordinary linking: 디귿이 gives 디그시, where palatalisation would give 디그지.
TEST(Pronunciation, LetterNames) {
  expect_spoken({
      {"기역이", "기여기"}, {"디귿이", "디그시"}, {"디귿", "디귿"}, {"지읒을", "지으슬"}, {"치읓에", "치으세"},
      {"키읔이", "키으기"}, {"티읕이", "티으시"}, {"피읖에", "피으베"}, {"히읗이", "히으시"}, {"히읗", "히읃"},
      {"시옷이에요", "시오시에요"},
  });
}

TEST(Pronunciation, TheAppsLines) {
  expect_spoken({
      {"고맙습니다!", "고맙씀니다!"},
      {"와, 세균이 모두 없어졌어요! 이제 깨끗해요.", "와, 세규니 모두 업써저써요! 이제 깨끄태요."},
      {"빈 곳에 꼭 맞는 조각을 끌어다 놓아 보세요.", "빈 고세 꽁만는 조가글 끄러다 노아 보세요."},
      {"어떤 윗옷을 입을까요?", "어떤 위도슬 이블까요?"},
      {"똑똑! 문 뒤에 누가 있을까요? 친구를 맞혀 봐요!", "똑똑! 문 뒤에 누가 이쓸까요? 친구를 마처 봐요!"},
      {"동물 친구들의 얼굴을 완성해 볼까요?", "동물 친구드레 얼구를 완성해 볼까요?"},
      {"반갑게 인사해요! 곰돌이와 함께 인사말을 배워요.", "반갑께 인사해요! 곰도리와 함께 인사마를 배워요."},
      {"옷 입히기 놀이! 친구에게 예쁜 옷을 입혀 주세요.", "온니피기 노리! 친구에게 예쁜 오슬 이펴 주세요."},
      {"안녕! 토바린 한글에 온 걸 환영해요!", "안녕! 토바린 한그레 온 걸 화녕해요!"},
      {"사진기 버튼을 누르면 그림을 저장할 수 있어요.", "사진기 버트늘 누르면 그리믈 저장할쑤 이써요."},
      {"다 칠했으면 완성 버튼을 눌러 주세요.", "다 칠해쓰면 완성 버트늘 눌러 주세요."},
      {"당근을 토끼 접시에 놓아 주세요.", "당그늘 토끼 접씨에 노아 주세요."},
      {"똑같은 모양 찾기!", "똑까튼 모양 찯끼!"},
      {"반짝이는 모양을 쏙 옮겨서 빈 곳에 넣어 주세요.", "반짜기는 모양을 쏘곰껴서 빈 고세 너어 주세요."},
      {"붓을 톡 눌러서 그림을 색칠해 보세요.", "부슬 통눌러서 그리믈 색칠해 보세요."},
      {"아직 그림이 없어요. 색칠 놀이에서 예쁘게 색칠하고 저장해 보세요!",
       "아직끄리미 업써요. 색칠로리에서 예쁘게 색칠하고 저장해 보세요!"},
      {"책을 받고 있어요.", "채글 받꼬 이써요."},
      {"냠냠! 동물 친구들에게 밥을 줘요.", "냠냠! 동물 친구드레게 바블 줘요."},
      {"머리, 옷, 얼굴! 나만의 멋진 친구를 만들어요.", "머리, 옫, 얼굴! 나마네 먿찐 친구를 만드러요."},
  });
}

// The comma keeps the ㄱ of 꼭 from turning nasal, yet 맞는 still changes inside its own group.
TEST(Pronunciation, PunctuationEndsABreathGroupAndOtherTextIsKept) {
  expect_spoken({
      {"꼭, 맞는", "꼭, 만는"}, {"옷  입다", "온닙따"}, {"", ""}, {"3권 OK!", "3권 OK!"}, {"ㄱ ㄴ", "ㄱ ㄴ"},
  });
}

TEST(Hangul, SyllablesSplitIntoJamoAndJoinBack) {
  using tobarin::pack::hangul::join;
  using tobarin::pack::hangul::split;
  using tobarin::pack::hangul::Syllable;
  // A final of 0 means the syllable has none.
  EXPECT_EQ(split(U'가'), (Syllable{U'ㄱ', U'ㅏ', 0}));
  EXPECT_EQ(split(U'힣'), (Syllable{U'ㅎ', U'ㅣ', U'ㅎ'}));
  EXPECT_EQ(split(U'닭'), (Syllable{U'ㄷ', U'ㅏ', U'ㄺ'}));
  EXPECT_FALSE(split(U'ㄱ'));
  EXPECT_FALSE(split(U'A'));
  // Covers all 11172 precomposed syllables.
  for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) ASSERT_EQ(join(*split(c)), c);
  EXPECT_EQ(join({U'ㄳ', U'ㅏ', 0}), 0u);  // a cluster cannot begin a syllable
  EXPECT_EQ(join({U'ㅇ', U'ㅏ', U'ㄸ'}), 0u);  // nor can ㄸ end one
}

TEST(Hangul, Utf8RoundTripsAndMarksBadBytes) {
  using tobarin::pack::hangul::decode_utf8;
  using tobarin::pack::hangul::encode_utf8;
  // The characters take one, three, four and two bytes, so each UTF-8 length is exercised.
  const std::string text = "a가😀\u00e9";
  EXPECT_EQ(decode_utf8(text), U"a가😀\u00e9");
  EXPECT_EQ(encode_utf8(decode_utf8(text)), text);
  // 0xEA announces three bytes but only two are there, and each becomes its own replacement mark.
  EXPECT_EQ(decode_utf8("\xea\xb0"), U"\uFFFD\uFFFD");  // cut short
  // The literal is in two pieces because the hex escape would otherwise swallow the a as another
  // digit.
  EXPECT_EQ(decode_utf8("\xff" "a"), U"\uFFFDa");
}

}  // namespace
