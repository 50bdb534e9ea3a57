#pragma once
// The letters' data as the content build ships it ("Letters/letters.json" in the app data):
// per letter its name, word and strokes, in the order of letters::kBasicLetters.
#include <string>
#include <vector>

#include "letters/stroke_trace.hpp"

namespace letters {

struct LetterInfo {
  std::string jamo, id, name, word;
  std::vector<Path> strokes;  // in the data's box units, y down
};

struct LetterData {
  float box = 100;
  std::vector<LetterInfo> letters;  // empty when the file is missing or unreadable (logged)
};

// Reads the data from the runtime's resources (empty and logged when it cannot).
LetterData LoadLetters();

// Parses a data file's text; throws std::runtime_error naming what is wrong.
LetterData ParseLetterData(const std::string& text);

}  // namespace letters
