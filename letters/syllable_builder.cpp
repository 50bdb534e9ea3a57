/*
 * Holds one letter index per place in placed_ (initial, vowel, final; -1 when empty) and derives
 * everything shown from it. Tap and Drop choose a place, Put stores the letter there, and Refresh
 * updates the texts, the layout and the composed syllable. Only a Refresh that comes from Put
 * speaks the syllable and counts its letters. ClearSlot and Clear use the same Refresh silently,
 * so the display follows placed_ after each change.
 */
#include "letters/syllable_builder.hpp"

#include <optional>

#include "core/letter_progress.hpp"
#include "engine/audio/decoder.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/rect_layout.hpp"
#include "letters/hangul.hpp"
#include "letters/letter_names.hpp"

namespace {

bool is_consonant(int letter) { return letter >= 0 && static_cast<std::size_t>(letter) < letters::kConsonantCount; }
bool is_vowel(int letter) {
  // A negative letter becomes a huge unsigned value and fails the upper bound, so -1 is not taken
  // for a vowel.
  return static_cast<std::size_t>(letter) >= letters::kConsonantCount &&
         static_cast<std::size_t>(letter) < letters::kBasicLetters.size();
}

// Needs a valid index; callers test for the empty value -1 first.
std::string_view jamo_of(int letter) { return letters::kBasicLetters[static_cast<std::size_t>(letter)].jamo; }

// The clip that says `syllable` alone, read and decoded when asked (the corner can make 1,120
// of them; none is kept).
std::shared_ptr<engine::audio::Clip> syllable_clip(char32_t syllable) {
  const auto parts = hangul::decompose(syllable);
  if (!parts) return nullptr;
  // The final is replaced by its spoken form before the path is built, so syllables whose finals
  // map to the same spoken one share a clip.
  const std::string path =
      letters::SyllableClip(hangul::compose({parts->initial, parts->vowel, hangul::spoken_final(parts->final)})) + ".ogg";
  auto bytes = engine::Runtime::current().resources().read_bytes(path);
  if (!bytes) {
    engine::log::error("no syllable clip " + path);
    return nullptr;
  }
  std::string error;
  auto clip = engine::audio::decode_clip(*bytes, engine::audio::clip_name_of(path), error);
  if (!clip) engine::log::error("syllable clip " + path + ": " + error);
  return clip;
}

// Where the places sit in the block for each way a vowel stands (block units, centre origin).
struct SlotLayout {
  engine::Vec2 at[3];
  engine::Vec2 size[3];
};
// Initial and vowel are 230 wide, centred at x -125 and 125, so their inner edges lie at -10 and
// 10, a gap of 20.
constexpr SlotLayout kBeside{{{-125, 120}, {125, 120}, {0, -165}}, {{230, 230}, {230, 230}, {480, 190}}};
// The three rows also keep gaps of 20: the initial's lower edge is at 175 - 80 = 95, the vowel's
// upper edge at 75.
constexpr SlotLayout kUnder{{{0, 175}, {0, 0}, {0, -175}}, {{250, 160}, {480, 150}, {480, 160}}};

}  // namespace

void SyllableBuilder::on_enable() { Clear(); }

bool SyllableBuilder::Fits(int letter, int slot) const {
  if (slot == 1) return is_vowel(letter);
  return is_consonant(letter);
}

// The first place whose screen rectangle holds the point decides, edges included; if the letter
// does not fit there, no other place is tried. An occupied place takes the new letter in exchange
// for its old one.
void SyllableBuilder::Drop(int letter, engine::Vec2 at) {
  for (std::size_t s = 0; s < slots.size() && s < placed_.size(); ++s) {
    if (!slots[s]) continue;
    const auto r = engine::ui::screen_rect(*slots[s]);
    if (!r || at.x < r->x || at.x > r->x + r->w || at.y < r->y || at.y > r->y + r->h) continue;
    if (Fits(letter, static_cast<int>(s))) {
      Put(letter, static_cast<int>(s));
    } else if (controller) {
      controller->Effect("fail");
    }
    return;
  }
  // Let go beside the block: it goes back to its row.
}

// With only ㄱ placed, tapping ㄴ replaces it, as there is no vowel yet. With ㄱ and ㅏ placed, ㄴ
// becomes the final, and a further consonant replaces that final. A vowel replaces the vowel
// already there.
void SyllableBuilder::Tap(int letter) {
  if (is_vowel(letter)) {
    Put(letter, 1);
  } else if (is_consonant(letter)) {
    // The initial first; once the syllable stands, another consonant becomes its final.
    Put(letter, placed_[0] < 0 || placed_[1] < 0 ? 0 : 2);
  }
}

void SyllableBuilder::Put(int letter, int slot) {
  placed_[static_cast<std::size_t>(slot)] = letter;
  if (controller) controller->Effect("collect");
  Refresh(true);
}

void SyllableBuilder::ClearSlot(int slot) {
  // An empty place returns here too, so tapping it makes no sound.
  if (slot < 0 || slot >= static_cast<int>(placed_.size()) || placed_[static_cast<std::size_t>(slot)] < 0) return;
  placed_[static_cast<std::size_t>(slot)] = -1;
  if (controller) controller->Effect("touch");
  Refresh(false);
}

void SyllableBuilder::Clear() {
  placed_ = {-1, -1, -1};
  Refresh(false);
}

void SyllableBuilder::Refresh(bool speak) {
  for (std::size_t s = 0; s < slotLetters.size() && s < placed_.size(); ++s)
    if (slotLetters[s]) slotLetters[s]->set_text(placed_[s] < 0 ? std::string() : std::string(jamo_of(placed_[s])));
  PlaceSlots();
  // Emptied first, so a block lacking its initial or vowel shows no syllable: removing ㄱ from 간
  // leaves ㅏ and ㄴ in their places but the text blank.
  syllable_.clear();
  if (placed_[0] >= 0 && placed_[1] >= 0)
    syllable_ = hangul::compose_text(jamo_of(placed_[0]), jamo_of(placed_[1]),
                                     placed_[2] >= 0 ? jamo_of(placed_[2]) : std::string_view());
  if (syllableText) syllableText->set_text(syllable_);
  if (!speak || syllable_.empty()) return;
  engine::log::info("syllable built: " + syllable_);
  // A null clip is ignored by SayClip, so a missing recording leaves the syllable shown and its
  // letters still counted.
  if (controller) controller->SayClip(syllable_clip(hangul::first_code_point(syllable_)));
  // Counts every placed letter at each spoken build: making 가 and then 간 counts ㄱ and ㅏ twice and
  // ㄴ once.
  for (const int letter : placed_)
    if (letter >= 0) letter_progress::Count(letter_progress::Play::built, static_cast<std::size_t>(letter));
}

void SyllableBuilder::PlaceSlots() {
  // Without a vowel the index stays -1, which selects kBeside, so an empty block has the
  // side-by-side layout.
  const int vowel = placed_[1] < 0 ? -1 : hangul::vowel_index(hangul::first_code_point(jamo_of(placed_[1])));
  const SlotLayout& layout = vowel >= 0 && hangul::vowel_place(vowel) == hangul::VowelPlace::below ? kUnder : kBeside;
  for (std::size_t s = 0; s < slots.size() && s < 3; ++s) {
    if (!slots[s]) continue;
    engine::ui::set_anchored_position(*slots[s], layout.at[s]);
    engine::ui::set_size(*slots[s], layout.size[s]);
  }
}
