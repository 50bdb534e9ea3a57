#include "tools/pack/pronunciation.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "tools/pack/hangul.hpp"

namespace tobarin::pack {
namespace {

using hangul::Syllable;

// Words whose sound the rules cannot see in the spelling, respelled; matched at the start of a word.
struct Respelling {
  std::u32string_view written, spoken;
};
constexpr Respelling kRespellings[] = {
    // Letter names link their final as these do (디귿이 [디그시], 키읔을 [키으글], 피읖에 [피으베]).
    {U"디귿", U"디긋"}, {U"지읒", U"지읏"}, {U"치읓", U"치읏"}, {U"키읔", U"키윽"}, {U"티읕", U"티읏"},
    {U"피읖", U"피읍"}, {U"히읗", U"히읏"},
    // A compound's second part begins with a vowel: the first part's final is neutralised, then linked.
    {U"윗옷", U"위돗"}, {U"겉옷", U"거돗"}, {U"맛없", U"마덥"}, {U"헛웃음", U"허두슴"},
    // ㄴ inserted before 이 야 여 요 유 in compounds.
    {U"솜이불", U"솜니불"}, {U"색연필", U"색년필"}, {U"한여름", U"한녀름"}, {U"꽃잎", U"꼳닙"},
    {U"식용유", U"시굥뉴"},
    // Compounds that tense the second part's first consonant.
    {U"손가락", U"손까락"}, {U"발가락", U"발까락"}, {U"눈동자", U"눈똥자"}, {U"물감", U"물깜"},
    {U"강가", U"강까"}, {U"길가", U"길까"}, {U"등불", U"등뿔"}, {U"문고리", U"문꼬리"},
    {U"아침밥", U"아침빱"}, {U"초승달", U"초승딸"}, {U"산새", U"산쌔"}, {U"바람결", U"바람껼"},
    {U"알록달록", U"알록딸록"},
    // Sino-Korean ㄹ before ㄷ ㅅ ㅈ.
    {U"갈등", U"갈뜽"}, {U"발전", U"발쩐"}, {U"물질", U"물찔"},
    // ㄴ before ㄹ of a suffix stays ㄴ and makes it ㄴ.
    {U"의견란", U"의견난"}, {U"생산량", U"생산냥"},
};

// Verb stems ending in ㄴ or ㅁ tense the ending's ㄱ ㄷ ㅈ (신고 [신꼬]); nouns do not (신발).
constexpr std::u32string_view kNasalVerbStems[] = {U"신", U"안", U"껴안", U"감", U"숨", U"담"};
constexpr std::u32string_view kEndingStarts = U"고다지게던더";
// After the adnominal -ㄹ these words begin tensed (할 수 [할쑤]).
constexpr std::u32string_view kDependentNouns = U"수것거데줄적";
constexpr std::u32string_view kParticleStarts = U"이가을를은는도만에예요";
// Nouns in ㄺ keep ㄱ before ㄱ (닭고기); verb stems keep ㄹ (읽고 [일꼬]).
constexpr std::u32string_view kRieulGiyeokNouns = U"닭흙칡삵";

bool in(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

bool lenis(char32_t c) { return in(U"ㄱㄷㅂㅅㅈ", c); }
bool stop(char32_t c) { return in(U"ㄱㄷㅂ", c); }

// The consonant at the same place in `to` as c has in `from`; c itself when it is not there.
char32_t swapped(char32_t c, std::u32string_view from, std::u32string_view to) {
  const auto at = from.find(c);
  return at == std::u32string_view::npos ? c : to[at];
}

char32_t tensed(char32_t c) { return swapped(c, U"ㄱㄷㅂㅅㅈ", U"ㄲㄸㅃㅆㅉ"); }
char32_t aspirated(char32_t c) { return swapped(c, U"ㄱㄷㅂㅈ", U"ㅋㅌㅍㅊ"); }
char32_t nasal(char32_t stop_coda) { return swapped(stop_coda, U"ㄱㄷㅂ", U"ㅇㄴㅁ"); }

// The two consonants of a cluster coda; a single coda is {coda, 0}.
std::pair<char32_t, char32_t> parts(char32_t coda) {
  switch (coda) {
    case U'ㄳ': return {U'ㄱ', U'ㅅ'};
    case U'ㄵ': return {U'ㄴ', U'ㅈ'};
    case U'ㄶ': return {U'ㄴ', U'ㅎ'};
    case U'ㄺ': return {U'ㄹ', U'ㄱ'};
    case U'ㄻ': return {U'ㄹ', U'ㅁ'};
    case U'ㄼ': return {U'ㄹ', U'ㅂ'};
    case U'ㄽ': return {U'ㄹ', U'ㅅ'};
    case U'ㄾ': return {U'ㄹ', U'ㅌ'};
    case U'ㄿ': return {U'ㄹ', U'ㅍ'};
    case U'ㅀ': return {U'ㄹ', U'ㅎ'};
    case U'ㅄ': return {U'ㅂ', U'ㅅ'};
    default: return {coda, 0};
  }
}

// What a boundary needs to know of the words around it.
struct Context {
  bool across = false;         // a space lies between the syllables
  bool lexical_tense = false;  // a verb stem in ㄴ ㅁ before its ending, or -ㄹ before a dependent noun
  bool rieul_giyeok_noun = false;
  bool treads = false;  // 밟: ㄼ says ㅂ
  bool particle = false;    // the word ends in 은 는 을 를, which keep to themselves
  bool short_word = false;  // a word of one syllable
};

// One consonant for a coda before a consonant or a pause, then its representative sound
// (ㄱ ㄴ ㄷ ㄹ ㅁ ㅂ ㅇ).
char32_t simplified(char32_t coda, char32_t next_onset, const Context& ctx) {
  const auto [first, second] = parts(coda);
  char32_t c = first;
  if (coda == U'ㄺ') c = next_onset == U'ㄱ' && !ctx.rieul_giyeok_noun ? U'ㄹ' : U'ㄱ';
  else if (coda == U'ㄻ' || coda == U'ㄿ') c = second;
  else if (coda == U'ㄼ' && ctx.treads) c = U'ㅂ';
  if (in(U"ㄲㅋ", c)) return U'ㄱ';
  if (in(U"ㅅㅆㅈㅊㅌㅎ", c)) return U'ㄷ';
  if (c == U'ㅍ') return U'ㅂ';
  return c;
}

// ㄷ ㅌ before the 이 of a suffix (굳이 [구지], 같이 [가치]) or its contraction 여 (붙여 [부처]).
bool links_as_palatal(char32_t coda, const Syllable& next) {
  return in(U"ㄷㅌㄾ", coda) && (next.vowel == U'ㅣ' || (next.vowel == U'ㅕ' && !next.coda));
}

// The next syllable begins with a vowel. Returns whether a sound moved across a space.
bool link_vowel(Syllable& a, Syllable& b, const Context& ctx) {
  if (a.coda == U'ㅎ') a.coda = 0;  // 놓아 [노아]
  else if (parts(a.coda).second == U'ㅎ') a.coda = parts(a.coda).first;  // 않아 [아나]
  if (!a.coda || a.coda == U'ㅇ') return false;
  if (ctx.across) {
    // A neutralised stop moves into the next word (옷 안 [오단]); before 이 야 여 요 유 an ㄴ
    // comes in instead (옷 입다 [온닙따]), also after a short word's ㄴ ㄹ ㅁ (할 일 [할릴]).
    const char32_t c = simplified(a.coda, 0, ctx);
    const bool inserts_n = in(U"ㅣㅑㅕㅛㅠ", b.vowel);
    if (stop(c)) {
      a.coda = inserts_n ? nasal(c) : 0;
      b.onset = inserts_n ? U'ㄴ' : c;
      return true;
    }
    if (!inserts_n || !ctx.short_word || ctx.particle || !in(U"ㄴㄹㅁ", c)) return false;
    a.coda = c;
    b.onset = c == U'ㄹ' ? U'ㄹ' : U'ㄴ';
    return true;
  }
  const auto [first, second] = parts(a.coda);
  if (links_as_palatal(a.coda, b)) {
    b.onset = a.coda == U'ㄷ' ? U'ㅈ' : U'ㅊ';
    a.coda = a.coda == U'ㄾ' ? U'ㄹ' : 0;
  } else if (second) {
    a.coda = first;
    b.onset = second == U'ㅅ' ? U'ㅆ' : second;
  } else {
    b.onset = a.coda;
    a.coda = 0;
  }
  return false;
}

// The next syllable begins with ㅎ: a stop before it merges into an aspirate.
bool link_h(Syllable& a, Syllable& b, const Context& ctx) {
  const auto [first, second] = parts(a.coda);
  char32_t stop_part = a.coda, kept = 0;
  if (ctx.across) {
    stop_part = simplified(a.coda, 0, ctx);
  } else if (second && second != U'ㅅ') {
    stop_part = second;  // 밝히다 [발키다], 앉히다 [안치다]
    kept = first;
  } else if (second) {
    stop_part = first;
  }
  char32_t merged;
  if (in(U"ㄱㄲㅋ", stop_part)) merged = U'ㅋ';
  else if (stop_part == U'ㄷ') merged = links_as_palatal(U'ㄷ', b) ? U'ㅊ' : U'ㅌ';  // 닫히다 [다치다]
  else if (stop_part == U'ㅈ') merged = U'ㅊ';                                     // 맞히다 [마치다]
  else if (in(U"ㅅㅆㅊㅌ", stop_part)) merged = U'ㅌ';                              // 깨끗해요 [깨끄태요]
  else if (in(U"ㅂㅍ", stop_part)) merged = U'ㅍ';
  else return false;  // ㄴ ㄹ ㅁ ㅇ keep the ㅎ
  a.coda = kept;
  b.onset = merged;
  return true;
}

// The next syllable begins with a consonant other than ㅎ.
bool link_consonant(Syllable& a, Syllable& b, const Context& ctx) {
  const char32_t onset_before = b.onset;
  const auto [first, second] = parts(a.coda);
  if (a.coda == U'ㅎ' || second == U'ㅎ') {
    a.coda = a.coda == U'ㅎ' ? 0 : first;
    if (in(U"ㄱㄷㅈ", b.onset)) b.onset = aspirated(b.onset);  // 좋고 [조코]
    else if (b.onset == U'ㅅ') b.onset = U'ㅆ';               // 좋소 [조쏘]
    else if (b.onset == U'ㄴ' && a.coda == U'ㄹ') b.onset = U'ㄹ';  // 뚫는 [뚤른]
    else if (b.onset == U'ㄴ' && !a.coda) a.coda = U'ㄴ';          // 놓는 [논는]
    return b.onset != onset_before;
  }
  const bool stem_tenses = ctx.lexical_tense || in(U"ㄵㄺㄻㄼㄾ", a.coda);
  const char32_t plain = simplified(a.coda, b.onset, ctx);
  char32_t c = plain;
  if (lenis(b.onset) && (stop(c) || stem_tenses)) b.onset = tensed(b.onset);
  if (b.onset == U'ㄹ') {
    if (c == U'ㄴ') c = U'ㄹ';  // 신라 [실라]
    else if (c != U'ㄹ') b.onset = U'ㄴ';  // 종로 [종노], 백로 [뱅노]
  } else if (b.onset == U'ㄴ' && c == U'ㄹ' && !ctx.particle) {
    b.onset = U'ㄹ';  // 칼날 [칼랄], 색칠 놀이 [색칠로리]; not 를 눌러
  }
  if ((b.onset == U'ㄴ' || b.onset == U'ㅁ') && stop(c)) c = nasal(c);  // 국물 [궁물]
  a.coda = c;
  return c != plain || b.onset != onset_before;
}

void before_pause(Syllable& a, const Context& ctx) {
  const auto [first, second] = parts(a.coda);
  if (second == U'ㅎ') a.coda = first;
  else if (a.coda) a.coda = simplified(a.coda, 0, ctx);
}

bool starts_with(std::u32string_view text, std::size_t at, std::u32string_view prefix) {
  return text.substr(at, prefix.size()) == prefix;
}

bool word_start(std::u32string_view text, std::size_t at) { return at == 0 || !hangul::split(text[at - 1]); }

std::u32string respelled(std::u32string text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!word_start(text, i)) continue;
    for (const auto& r : kRespellings) {
      if (!starts_with(text, i, r.written)) continue;
      text.replace(i, r.written.size(), r.spoken);
      break;
    }
  }
  return text;
}

// A Hangul syllable with where it stands in its word.
struct Unit {
  std::size_t at;  // index in the text
  Syllable s;
  bool first_in_word, last_in_word;
};

// ㅢ after a consonant says ㅣ (희망 [히망]); later in a word 의 says ㅣ, and ㅔ as the particle
// at the word's end (나만의 [나마네]).
void plain_ui(std::vector<Unit>& units) {
  for (auto& u : units) {
    if (u.s.vowel != U'ㅢ') continue;
    if (u.s.onset != U'ㅇ') u.s.vowel = U'ㅣ';
    else if (!u.first_in_word) u.s.vowel = u.last_in_word && !u.s.coda ? U'ㅔ' : U'ㅣ';
  }
}

bool verb_stem_before_ending(std::u32string_view text, const std::vector<Unit>& units, std::size_t i) {
  if (units[i].last_in_word) return false;
  const char32_t ending = text[units[i + 1].at];
  if (!in(kEndingStarts, ending)) return false;
  for (auto stem : kNasalVerbStems) {
    if (units[i].at + 1 < stem.size()) continue;
    const std::size_t start = units[i].at + 1 - stem.size();
    if (!word_start(text, start) || !starts_with(text, start, stem)) continue;
    if (stem == U"안" && ending == U'다') continue;  // 안다 is also "knows"
    return true;
  }
  return false;
}

bool adnominal_before_dependent_noun(std::u32string_view text, const Unit& a, const Unit& b) {
  if (a.s.coda != U'ㄹ' || !a.last_in_word || !in(kDependentNouns, text[b.at])) return false;
  return b.last_in_word || in(kParticleStarts, text[b.at + 1]);
}

}  // namespace

std::string standard_pronunciation(std::string_view text) {
  std::u32string t = respelled(hangul::decode_utf8(text));
  std::vector<Unit> units;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (const auto s = hangul::split(t[i]))
      units.push_back({i, *s, word_start(t, i), i + 1 == t.size() || !hangul::split(t[i + 1])});
  }
  plain_ui(units);

  std::vector<bool> drop(t.size(), false);  // spaces a sound change crossed
  for (std::size_t i = 0; i < units.size(); ++i) {
    Unit& a = units[i];
    Context ctx;
    ctx.rieul_giyeok_noun = in(kRieulGiyeokNouns, t[a.at]);
    ctx.treads = t[a.at] == U'밟';
    std::size_t next = a.at + 1;
    while (next < t.size() && t[next] == U' ') ++next;
    if (i + 1 == units.size() || units[i + 1].at != next) {
      before_pause(a.s, ctx);
      continue;
    }
    Unit& b = units[i + 1];
    ctx.across = next != a.at + 1;
    ctx.particle = ctx.across && !a.first_in_word && in(U"은는을를", t[a.at]);
    ctx.short_word = a.first_in_word;
    ctx.lexical_tense = ctx.across ? adnominal_before_dependent_noun(t, a, b) : verb_stem_before_ending(t, units, i);
    if (!a.s.coda) continue;
    const bool crossed = b.s.onset == U'ㅇ'   ? link_vowel(a.s, b.s, ctx)
                         : b.s.onset == U'ㅎ' ? link_h(a.s, b.s, ctx)
                                              : link_consonant(a.s, b.s, ctx);
    if (crossed && ctx.across) std::fill(drop.begin() + static_cast<std::ptrdiff_t>(a.at + 1),
                                         drop.begin() + static_cast<std::ptrdiff_t>(next), true);
  }

  for (auto& u : units) {
    if (in(U"ㅈㅉㅊ", u.s.onset) && u.s.vowel == U'ㅕ') u.s.vowel = U'ㅓ';  // 가져 [가저]
    if (const char32_t c = hangul::join(u.s)) t[u.at] = c;
  }
  std::u32string out;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (!drop[i]) out += t[i];
  return hangul::encode_utf8(out);
}

}  // namespace tobarin::pack
