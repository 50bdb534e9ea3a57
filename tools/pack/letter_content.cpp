/*
 * Builds two manifests from the letters' data as JSON values, without touching files. letter_art
 * and letter_sounds walk the same "letters" array independently and share is_vowel, which picks
 * the tile colours in one and the wording of the line in the other. Stroke points pass through
 * board_point, so guide, arrow and ink pictures line up. A missing field makes the JSON access
 * throw.
 */
#include "tools/pack/letter_content.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "letters/hangul.hpp"
#include "letters/letter_names.hpp"

namespace tobarin::pack {
namespace {

using nlohmann::json;

constexpr float kBoardSize = letters::kStrokePicture.size, kBoardInset = letters::kStrokePicture.inset,
                kBoxPixels = letters::kStrokePicture.box;
constexpr float kStrokeWidth = 72;

// Decided from the first code point of "jamo": a letter with a vowel index is a vowel, anything
// else counts as a consonant.
bool is_vowel(const json& letter) {
  return ::hangul::vowel_index(::hangul::first_code_point(letter.at("jamo").get<std::string>())) >= 0;
}

// Scales a point from the data's box to kBoxPixels, adds the inset and moves the origin to the
// middle of the picture. With box 100, a coordinate of 50 becomes kBoardInset + kBoxPixels / 2 -
// kBoardSize / 2.
json board_point(const json& p, float box) {
  const float s = kBoxPixels / box;
  return json::array({kBoardInset + p.at(0).get<float>() * s - kBoardSize / 2,
                      kBoardInset + p.at(1).get<float>() * s - kBoardSize / 2});
}

json stroke_layer(const json& stroke, float box, const std::string& color, float width) {
  json points = json::array();
  for (const auto& p : stroke) points.push_back(board_point(p, box));
  return {{"shape", "path"}, {"points", points}, {"width", width}, {"color", color}};
}

// A small arrow head a little way along the stroke, pointing the way it is written.
json arrow_layer(const json& stroke, float box) {
  // The direction runs from the first point to the fourth, or to the last of a shorter stroke,
  // which smooths over a tiny first step. letter_art has already refused strokes under two points,
  // so size() - 1 cannot wrap.
  const json a = board_point(stroke.at(0), box), b = board_point(stroke.at(std::min<std::size_t>(stroke.size() - 1, 3)), box);
  float dx = b[0].get<float>() - a[0].get<float>(), dy = b[1].get<float>() - a[1].get<float>();
  const float len = std::sqrt(dx * dx + dy * dy);
  // The two chosen points coincide, so there is no direction and the divisions below would be by
  // zero.
  if (len <= 0) throw std::runtime_error("a stroke without length");
  dx /= len;
  dy /= len;
  // The tip lies 120 pixels from the start whatever the stroke's length. For a stroke going right
  // from (0, 0) the tip is (120, 0) and the wings are (86, 26) and (86, -26).
  const float tipx = a[0].get<float>() + dx * 120, tipy = a[1].get<float>() + dy * 120;
  const float backx = tipx - dx * 34, backy = tipy - dy * 34;
  const json wing1 = {backx - dy * 26, backy + dx * 26}, wing2 = {backx + dy * 26, backy - dx * 26};
  return {{"shape", "path"}, {"points", {wing1, {tipx, tipy}, wing2}}, {"width", 14}, {"color", "#FFFFFF"}};
}

json sprite(const std::string& name, int w, int h, json layers) {
  return {{"name", name}, {"size", {w, h}}, {"layers", std::move(layers)}};
}

}  // namespace

json letter_art(const json& letters) {
  // The side of the square the stroke points are given in, 100 units unless the data says
  // otherwise.
  const float box = letters.value("box", 100.f);
  json sprites = json::array();
  for (const auto& letter : letters.at("letters")) {
    const std::string id = letter.at("id").get<std::string>();
    const bool vowel = is_vowel(letter);
    sprites.push_back(sprite(
        "Art/Letters/tile_" + id, 240, 240,
        {{{"shape", "rounded_rect"}, {"w", 228}, {"h", 228}, {"radius", 48},
          {"color", vowel ? "#CDEAC0" : "#FFD6A5"}, {"border", {{"color", vowel ? "#52B788" : "#F4A261"}, {"width", 8}}}},
         {{"text", letter.at("jamo")}, {"size", 170}, {"color", "#3D2C8D"}, {"at", {120, 112}}}}));
    sprites.push_back(sprite(
        "Art/Letters/word_" + id, 400, 400,
        {{{"shape", "circle"}, {"radius", 190}, {"color", "#FFFFFF"}, {"border", {{"color", "#FFB703"}, {"width", 10}}}},
         {{"emoji", letter.at("emoji")}, {"size", 200}, {"at", {200, 165}}},
         {{"text", letter.at("word")}, {"size", 80}, {"color", "#264653"}, {"at", {200, 318}}}}));
    // Strokes are numbered from 1 within a letter, and the guide and ink of one stroke share the
    // number.
    int n = 1;
    for (const auto& stroke : letter.at("strokes")) {
      if (stroke.size() < 2) throw std::runtime_error("letter " + id + ": a stroke needs two points or more");
      const std::string stem = "Art/Letters/stroke_" + id + "_" + std::to_string(n++);
      sprites.push_back(sprite(stem + "_guide", static_cast<int>(kBoardSize), static_cast<int>(kBoardSize),
                               {stroke_layer(stroke, box, "#E3DCCF", kStrokeWidth), arrow_layer(stroke, box)}));
      // The ink has the guide's points and width, so it covers the guide stroke exactly.
      sprites.push_back(sprite(stem + "_ink", static_cast<int>(kBoardSize), static_cast<int>(kBoardSize), {stroke_layer(stroke, box, "#5E60CE", kStrokeWidth)}));
    }
  }
  return {{"sprites", sprites}};
}

json letter_sounds(const json& letters) {
  json narration = json::array();
  for (const auto& letter : letters.at("letters")) {
    const std::string name = letter.at("name"), sound = letter.at("sound"), word = letter.at("word");
    // "기역. 가, 가방!"; a vowel's name is its sound: "아. 아기!"
    const std::string line = (is_vowel(letter) ? sound : name + ". " + sound) + ". " + word + "!";
    narration.push_back({{"name", "Sound/Letters/na_letter_" + letter.at("id").get<std::string>()}, {"text", line}});
  }
  // These clips come from the fixed jamo lists and do not depend on the data file. Speed 120 is
  // slower than make_narration's default of 145.
  for (const int initial : letters::kBasicInitials)
    for (const int vowel : letters::kBasicVowels)
      for (const int final : letters::kSpokenFinals) {
        const char32_t c = ::hangul::compose({initial, vowel, final});
        narration.push_back({{"name", letters::SyllableClip(c)}, {"text", ::hangul::to_utf8(c)}, {"speed", 120}});
      }
  return {{"narration", narration}};
}

}  // namespace tobarin::pack
