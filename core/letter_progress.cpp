/*
 * Counts plays per letter, with one stored array for each kind of play. Nothing is cached: Count()
 * loads the array, adds one and saves it whole, and AllTraced() loads it afresh.
 */
#include "core/letter_progress.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/store/store.hpp"

namespace letter_progress {
namespace {

const char* key_of(Play play) {
  switch (play) {
    case Play::heard: return "letterHeard";
    case Play::built: return "letterBuilt";
    case Play::traced: return "letterTraced";
  }
  return "letterHeard";
}

}  // namespace

Counts Load(Play play) {
  Counts counts{};
  try {
    // Letters past the end of a shorter array stay 0, surplus entries are ignored and negative
    // ones become 0.
    if (auto stored = engine::store::values().load_int_array(key_of(play)))
      for (std::size_t i = 0; i < stored->size() && i < kLetters; ++i) counts[i] = std::max(0, (*stored)[i]);
  } catch (const engine::store::ValueFormatError& e) {
    engine::log::warning(std::string("stored ") + key_of(play) + " " + e.what() + "; read as nothing done");
  }
  return counts;
}

void Count(Play play, std::size_t index) {
  if (index >= kLetters) return;
  Counts counts = Load(play);
  ++counts[index];
  engine::store::values().save(key_of(play), std::vector<int>(counts.begin(), counts.end()));
}

bool AllTraced() {
  // A missing or unreadable array loads as zeros and so gives false.
  for (const int n : Load(Play::traced))
    if (n <= 0) return false;
  return true;
}

}  // namespace letter_progress
