#pragma once
#include <array>
#include <cstddef>

// The volumes of games/game_list.inc: how many there are and each one's article number. Volume v
// is entry v - 1; the list holds 1, 2, ... in order.
namespace volume_list {

struct Volume {
  int number;
  int article;
};

// "08" read as decimal: 108 - 100.
#define GAME(nn, article) Volume{1##nn - 100, article},
inline constexpr Volume kVolumes[] = {
#include "games/game_list.inc"
};
#undef GAME

inline constexpr int kCount = static_cast<int>(std::size(kVolumes));

constexpr bool numbered_in_order() {
  for (int i = 0; i < kCount; ++i)
    if (kVolumes[i].number != i + 1) return false;
  return true;
}
static_assert(numbered_in_order(), "games/game_list.inc lists volumes 1, 2, 3, ... in order");

inline constexpr bool is_volume(int volume) { return volume >= 1 && volume <= kCount; }

constexpr std::array<int, kCount> article_numbers() {
  std::array<int, kCount> out{};
  for (int i = 0; i < kCount; ++i) out[static_cast<std::size_t>(i)] = kVolumes[i].article;
  return out;
}
// The built-in article numbers, volume 1 first.
inline constexpr std::array<int, kCount> kArticleNumbers = article_numbers();

}  // namespace volume_list
