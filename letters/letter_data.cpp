/*
 * Loads the letters' names, words and strokes and checks them against kBasicLetters. LoadLetters
 * reads the text and passes it to ParseLetterData, which throws at the first problem. LoadLetters
 * logs that and returns empty data, so callers get the full set of letters or none.
 */
#include "letters/letter_data.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "letters/letter_names.hpp"

namespace letters {

LetterData ParseLetterData(const std::string& text) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test turns into an error of its own.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("letters") || !doc["letters"].is_array())
    throw std::runtime_error("needs an object with a \"letters\" list");
  LetterData data;
  data.box = doc.value("box", 100.f);
  if (doc["letters"].size() != kBasicLetters.size())
    throw std::runtime_error("needs " + std::to_string(kBasicLetters.size()) + " letters");
  std::size_t i = 0;
  for (const auto& l : doc["letters"]) {
    LetterInfo info;
    // A missing or wrongly typed field becomes a runtime_error that names the letter, counted from
    // 1. The stroke error thrown inside is not a JSON exception and passes through unchanged.
    try {
      info.jamo = l.at("jamo").get<std::string>();
      info.id = l.at("id").get<std::string>();
      info.name = l.at("name").get<std::string>();
      info.word = l.at("word").get<std::string>();
      for (const auto& stroke : l.at("strokes")) {
        Path path;
        for (const auto& p : stroke) path.emplace_back(p.at(0).get<float>(), p.at(1).get<float>());
        if (path.size() < 2) throw std::runtime_error("a stroke needs two points or more");
        info.strokes.push_back(std::move(path));
      }
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error("letter " + std::to_string(i + 1) + ": " + e.what());
    }
    // Order matters as well as content, because entry i must describe kBasicLetters[i].
    if (info.jamo != kBasicLetters[i].jamo || info.id != kBasicLetters[i].id)
      throw std::runtime_error("letter " + std::to_string(i + 1) + " is " + info.jamo + ", expected " +
                               std::string(kBasicLetters[i].jamo));
    if (info.strokes.empty() || info.strokes.size() > static_cast<std::size_t>(kMaxStrokes))
      throw std::runtime_error("letter " + info.jamo + ": 1 to " + std::to_string(kMaxStrokes) + " strokes");
    data.letters.push_back(std::move(info));
    ++i;
  }
  return data;
}

LetterData LoadLetters() {
  const std::string file = "Letters/letters.json";
  // Without a runtime there are no resources, which is handled like a missing file.
  auto text = engine::Runtime::exists() ? engine::Runtime::current().resources().read_text(file) : std::nullopt;
  if (!text) {
    engine::log::error("no letters data " + file + " in the app data");
    return {};
  }
  try {
    return ParseLetterData(*text);
  } catch (const std::exception& e) {
    engine::log::error(file + ": " + e.what());
    return {};
  }
}

}  // namespace letters
