#include "tools/pack/hangul.hpp"

namespace tobarin::pack::hangul {
namespace {

constexpr char32_t kFirst = 0xAC00, kLast = 0xD7A3;
constexpr std::u32string_view kOnsets = U"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
// Index 0 is "no coda"; the placeholder is never looked up as a coda.
constexpr std::u32string_view kCodas{U"\0ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ", 28};
constexpr char32_t kFirstVowel = U'ㅏ', kLastVowel = U'ㅣ';

}  // namespace

std::optional<Syllable> split(char32_t c) {
  if (c < kFirst || c > kLast) return std::nullopt;
  const char32_t i = c - kFirst;
  return Syllable{kOnsets[i / (21 * 28)], static_cast<char32_t>(kFirstVowel + i / 28 % 21), i % 28 ? kCodas[i % 28] : 0};
}

char32_t join(const Syllable& s) {
  const auto l = kOnsets.find(s.onset);
  const auto t = s.coda ? kCodas.find(s.coda, 1) : 0;
  if (l == std::u32string_view::npos || t == std::u32string_view::npos || s.vowel < kFirstVowel || s.vowel > kLastVowel)
    return 0;
  return kFirst + static_cast<char32_t>((l * 21 + (s.vowel - kFirstVowel)) * 28 + t);
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      ok = (n >> 6) == 2;
      c = (c << 6) | (n & 0x3F);
    }
    out.push_back(ok ? c : U'\uFFFD');
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace tobarin::pack::hangul
