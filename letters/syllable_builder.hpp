#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/text.hpp"
#include "letters/letters_controller.hpp"

// Build: a consonant and a vowel put into the syllable block make a syllable (ㄱ + ㅏ → 가),
// a consonant in the third place adds a final (간). The block's places move as Hangul sets the
// letters (ㅏ beside, ㅗ under), the syllable is shown large and said.
class SyllableBuilder : public engine::Component {
 public:
  engine::Ref<Letters_Controller> controller;
  std::vector<engine::Ref<engine::Object>> slots;          // initial, vowel, final
  std::vector<engine::Ref<engine::ui::Text>> slotLetters;  // the letter shown in each place
  engine::Ref<engine::ui::Text> syllableText;

  // Letter `letter` let go at screen point `at`: taken by the place under it that fits.
  void Drop(int letter, engine::Vec2 at);
  // Letter `letter` tapped: the first free place that fits takes it.
  void Tap(int letter);
  // Empties place `slot` (a tap on it).
  void ClearSlot(int slot);
  void Clear();

  // The syllable shown now ("" while it lacks its initial or vowel).
  const std::string& Syllable() const { return syllable_; }

 protected:
  void on_enable() override;

 private:
  bool Fits(int letter, int slot) const;
  void Put(int letter, int slot);
  void Refresh(bool speak);
  void PlaceSlots();
  std::array<int, 3> placed_{-1, -1, -1};  // letter index per place
  std::string syllable_;
};
