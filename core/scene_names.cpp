/*
 * Builds the suffix of a game root and takes names apart at their underscores.
 */
#include "core/scene_names.hpp"

#include "core/number_text.hpp"

namespace scene_names {

std::string GameRoot(int volume) { return std::string(kGameRoot) + two_digits(volume); }

std::vector<std::string> split_name(std::string_view name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = name.find('_', start);
    // Empty parts are kept: "_game_05" gives "", "game" and "05", and an empty name gives one
    // empty part.
    parts.emplace_back(name.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace scene_names
