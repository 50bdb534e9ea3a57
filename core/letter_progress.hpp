#pragma once
// What the child did with each letter of the letters corner: heard, built into a syllable,
// traced. Kept in the value store under "letterHeard", "letterBuilt" and "letterTraced", one
// count per letter in teaching order; stores from before these keys read as nothing done.
#include <array>
#include <cstddef>

namespace letter_progress {

inline constexpr std::size_t kLetters = 24;

enum class Play { heard, built, traced };

using Counts = std::array<int, kLetters>;

// The stored counts of `play` (zeros where nothing or something unreadable is stored; a
// shorter or longer list keeps the letters it has).
Counts Load(Play play);
// Counts one more `play` of letter `index` (0..23) and stores the list.
void Count(Play play, std::size_t index);
// Whether every letter has been traced at least once.
bool AllTraced();

}  // namespace letter_progress
