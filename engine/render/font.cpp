/*
 * Measures rich text and draws it into a straight-alpha image with SDL_ttf. parse turns the text
 * into glyphs that refer to spans of style, layout gives them advances and breaks them into lines,
 * and rasterize_text renders those lines run by run. measure_text uses the same layout, so its
 * size agrees with the image drawn from equal arguments. The opened fonts are shared through one
 * cache, and a font's bold setting can change between uses.
 */
#include "engine/render/font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/font_files.hpp"
#include "engine/render/log.hpp"

namespace engine::render {

namespace {

constexpr int kEmojiStrike = 109;  // the one bitmap size of Noto Color Emoji

// Owns the opened fonts, keyed by path and pixel size; callers borrow the pointers and must not
// close them.
struct FontCache {
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache() {
    // The fonts must be closed before TTF_Quit, which shuts down the library they depend on.
    for (auto& [key, f] : fonts)
      if (f) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
  }
  TTF_Font* get(const std::string& path, int size) {
    if (path.empty()) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
      log::error(std::string("text: ") + TTF_GetError());
      return nullptr;
    }
    auto key = std::make_pair(path, size);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) log::error("text: cannot open font " + path + ": " + TTF_GetError());
    // A failed open is stored as null too, so the same path and size are not tried, or logged,
    // again.
    fonts[key] = f;
    return f;
  }
};

FontCache& fonts() {
  static FontCache cache;
  return cache;
}

struct Span {
  bool bold = false;
  Color color;
  float size = 36;
};

// span is an index into the span list, and emoji tells which font draws the glyph. layout fills in
// emoji and advance; a newline keeps an advance of 0.
struct Glyph {
  std::uint32_t cp = 0;
  std::string utf8;
  int span = 0;
  bool emoji = false;
  float advance = 0;
};

// Reads the character at i and moves i past it. The lead byte's top bits give the length and each
// further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC. A bad lead byte or a sequence cut
// off by the end gives U+FFFD and skips one byte, so the caller's loop still advances. i must lie
// inside s.
bool decode_utf8(std::string_view s, std::size_t& i, std::uint32_t& cp) {
  const auto c = static_cast<unsigned char>(s[i]);
  int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) {
    ++i;
    cp = 0xFFFD;
    return false;
  }
  cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
  i += static_cast<std::size_t>(n);
  return true;
}

// Takes six or eight digits with an optional '#'; six leave the alpha at 255. "FF8000" becomes 1,
// 0.502, 0, 1. On failure out is left untouched.
bool parse_hex_colour(std::string_view hex, Color& out) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (std::size_t k = 0; k < hex.size() / 2; ++k) {
    unsigned b = 0;
    for (int d = 0; d < 2; ++d) {
      const char ch = hex[k * 2 + static_cast<std::size_t>(d)];
      int x = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
      if (x < 0) return false;
      b = b * 16 + static_cast<unsigned>(x);
    }
    v[k] = b;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

// Splits rich text into glyphs with span styles.
void parse(std::string_view text, const TextStyle& style, std::vector<Span>& spans, std::vector<Glyph>& glyphs) {
  // The stack holds the styles now open, with the base style at the bottom. spans only grows,
  // because glyphs already made keep their index into it.
  std::vector<Span> stack{{style.bold, style.color, style.size}};
  spans.push_back(stack.back());
  auto push_span = [&](Span s) {
    stack.push_back(s);
    spans.push_back(s);
  };
  auto pop_span = [&]() {
    // The base style is never popped, so a stray closing tag is harmless to the stack. A closing
    // tag ends the innermost open style, whichever kind it names.
    if (stack.size() > 1) stack.pop_back();
    spans.push_back(stack.back());
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (style.rich_text && text[i] == '<') {
      const auto close = text.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag == "b") {
          Span s = stack.back();
          s.bold = true;
          push_span(s);
        } else if (tag == "/b" || tag == "/color" || tag == "/size") {
          pop_span();
        } else if (tag.substr(0, 6) == "color=") {
          Span s = stack.back();
          known = parse_hex_colour(tag.substr(6), s.color);
          if (known) {
            // The tag's alpha is scaled by the base alpha, so faded text stays faded: 0.5 in the
            // style and 0.4 in the tag give 0.2.
            s.color.a *= style.color.a;
            push_span(s);
          }
        } else if (tag.substr(0, 5) == "size=") {
          Span s = stack.back();
          try {
            // stof throws when no number can be read; the tag is then kept as plain text.
            s.size = std::stof(std::string(tag.substr(5)));
            push_span(s);
          } catch (...) {
            known = false;
          }
        } else {
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // Reached by ordinary characters and by a '<' that opened no known tag, which becomes a glyph
    // like the rest of its text.
    const std::size_t start = i;
    std::uint32_t cp = 0;
    decode_utf8(text, i, cp);
    if (cp == 0xFE0F || cp == 0x200D || cp == '\r') continue;  // presentation selectors, joiners
    Glyph g;
    g.cp = cp;
    g.utf8 = std::string(text.substr(start, i - start));
    g.span = static_cast<int>(spans.size()) - 1;
    glyphs.push_back(std::move(g));
  }
}

std::string font_for(const TextStyle& style, bool bold) {
  if (!style.font.empty()) return style.font;
  return default_font_path(bold);
}

TTF_Font* text_font(const TextStyle& style, const Span& span) {
  TTF_Font* f = fonts().get(font_for(style, span.bold), std::max(1, static_cast<int>(std::lround(span.size))));
  // A font named by the style is one file for both weights, so SDL_ttf makes the bold itself. The
  // cached font is shared between spans, so the setting is renewed at each request.
  if (f && !style.font.empty()) TTF_SetFontStyle(f, span.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  return f;
}

TTF_Font* emoji_font() { return fonts().get(emoji_font_path(), kEmojiStrike); }

// Scales the fixed-size emoji to the height of the text font: heights of 40 and 100 give 0.4, and
// an advance of 120 becomes 48.
float emoji_scale(TTF_Font* text, TTF_Font* emoji) {
  return static_cast<float>(TTF_FontHeight(text)) / static_cast<float>(std::max(1, TTF_FontHeight(emoji)));
}

// end is one past the last glyph, and ascent is the distance from the line's top to its baseline.
struct Line {
  std::size_t begin = 0, end = 0;  // glyph range
  float width = 0;
  float height = 0;
  float ascent = 0;
};

struct Layout {
  std::vector<Span> spans;
  std::vector<Glyph> glyphs;
  std::vector<Line> lines;
  float width = 0, height = 0;
};

// Parses, measures and breaks the text. A max_width of 0 or less breaks lines only at newlines.
Layout layout(std::string_view text, const TextStyle& style, float max_width) {
  Layout out;
  parse(text, style, out.spans, out.glyphs);
  TTF_Font* emoji = emoji_font();
  for (auto& g : out.glyphs) {
    if (g.cp == '\n') continue;
    TTF_Font* f = text_font(style, out.spans[static_cast<std::size_t>(g.span)]);
    if (!f) continue;
    int adv = 0;
    // The text font comes first; the emoji font serves only glyphs it lacks. If neither has the
    // glyph, the text font's own metrics are used.
    if (!TTF_GlyphIsProvided32(f, g.cp) && emoji && TTF_GlyphIsProvided32(emoji, g.cp)) {
      g.emoji = true;
      TTF_GlyphMetrics32(emoji, g.cp, nullptr, nullptr, nullptr, nullptr, &adv);
      g.advance = static_cast<float>(adv) * emoji_scale(f, emoji);
    } else {
      TTF_GlyphMetrics32(f, g.cp, nullptr, nullptr, nullptr, nullptr, &adv);
      g.advance = static_cast<float>(adv);
    }
  }
  // Greedy line breaking at spaces; a word longer than the line breaks between glyphs.
  Line line;
  // SIZE_MAX means that the current line has no space to break at yet.
  std::size_t last_space = SIZE_MAX;
  auto finish = [&](std::size_t end, std::size_t next) {
    line.end = end;
    line.width = 0;
    for (std::size_t k = line.begin; k < line.end; ++k) line.width += out.glyphs[k].advance;
    // Trailing spaces stay in the glyph range but leave the width, so alignment goes by the
    // visible text.
    for (std::size_t k = line.end; k > line.begin && out.glyphs[k - 1].cp == ' '; --k) line.width -= out.glyphs[k - 1].advance;
    out.lines.push_back(line);
    line = Line{};
    line.begin = next;
    last_space = SIZE_MAX;
  };
  float x = 0;
  for (std::size_t k = 0; k < out.glyphs.size(); ++k) {
    const Glyph& g = out.glyphs[k];
    if (g.cp == '\n') {
      finish(k, k + 1);
      x = 0;
      continue;
    }
    // A space may hang over the edge rather than start a line. Requiring k > line.begin keeps a
    // glyph wider than the limit from leaving an empty line before it.
    if (max_width > 0 && x + g.advance > max_width && k > line.begin && g.cp != ' ') {
      if (last_space != SIZE_MAX) {
        // The space stays on the line it ends. With advances of 10 and a limit of 40, "ab cd"
        // overflows at 'd': the first line takes glyphs 0 to 2 and the next begins at 'c'.
        finish(last_space + 1, last_space + 1);
      } else {
        finish(k, k);
      }
      x = 0;
      // Glyphs after the break have moved to the new line, so x is summed again, including glyph
      // k; in the example above it becomes 20.
      for (std::size_t j = line.begin; j <= k; ++j) x += out.glyphs[j].advance;
      if (g.cp == ' ') last_space = k;
      continue;
    }
    if (g.cp == ' ') last_space = k;
    x += g.advance;
  }
  // Closes the last line even when it has no glyphs, so empty text or a final newline still yields
  // a line with height.
  finish(out.glyphs.size(), out.glyphs.size());
  for (auto& l : out.lines) {
    float size = style.size;
    // The largest span on a line sets its height and ascent, and the base size is the minimum, so
    // a line of small text does not shrink.
    for (std::size_t k = l.begin; k < l.end; ++k) size = std::max(size, out.spans[static_cast<std::size_t>(out.glyphs[k].span)].size);
    Span s = out.spans.front();
    s.size = size;
    TTF_Font* f = text_font(style, s);
    l.height = f ? static_cast<float>(TTF_FontLineSkip(f)) * style.line_spacing : size;
    l.ascent = f ? static_cast<float>(TTF_FontAscent(f)) : size * 0.8f;
    out.width = std::max(out.width, l.width);
    out.height += l.height;
  }
  return out;
}

// Straight-alpha "over" of an RGBA32 surface onto the image at (x, y).
void composite(PixelImage& dst, SDL_Surface* src, int x0, int y0) {
  SDL_LockSurface(src);
  for (int y = 0; y < src->h; ++y) {
    const int dy = y0 + y;
    if (dy < 0 || dy >= dst.height()) continue;
    const auto* row = static_cast<const std::uint8_t*>(src->pixels) + static_cast<std::ptrdiff_t>(y) * src->pitch;
    for (int x = 0; x < src->w; ++x) {
      const int dx = x0 + x;
      if (dx < 0 || dx >= dst.width()) continue;
      const std::uint8_t* s = row + x * 4;
      // Skipping clear pixels also keeps oa above zero for the division below.
      if (s[3] == 0) continue;
      auto d = dst.at(dx, dy);
      const float sa = s[3] / 255.0f, da = d[3] / 255.0f;
      // The colours are weighted by coverage and divided by the joint alpha. Source 200 with alpha
      // 51 (0.2) over an opaque 100 gives (200 * 0.2 + 100 * 0.8) / 1 = 120.
      const float oa = sa + da * (1 - sa);
      std::array<std::uint8_t, 4> o{};
      for (int c = 0; c < 3; ++c)
        o[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(
            std::lround((s[c] * sa + d[static_cast<std::size_t>(c)] * da * (1 - sa)) / oa));
      o[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
      dst.set(dx, dy, o);
    }
  }
  SDL_UnlockSurface(src);
}

// Takes over s and frees it; the caller frees the result. Null passes through, so one test after
// the call covers a failed render too. composite needs this format because it reads the bytes as
// red, green, blue, alpha.
SDL_Surface* to_rgba(SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return c;
}

}  // namespace

// Looks the files up once per process. The bold lookup falls back to the regular path, so regular
// must be initialised first.
const std::string& default_font_path(bool bold) {
  static const std::string regular = [] {
    std::string r = detail::font_file("NanumSquareRound", detail::kRegularWeight);
    if (r.empty()) log::error("text: no NanumSquareRound font installed (fonts-nanum)");
    return r;
  }();
  static const std::string heavy = [] {
    std::string b = detail::font_file("NanumSquareRound", detail::kBoldWeight);
    return b.empty() ? regular : b;
  }();
  return bold ? heavy : regular;
}

const std::string& emoji_font_path() {
  static const std::string path = detail::font_file("Noto Color Emoji", detail::kRegularWeight);
  return path;
}

// Uses the parser that drawing uses, so unknown tags stay in the result, while joiners and
// carriage returns drop out.
std::string strip_rich_text(std::string_view text) {
  TextStyle style;
  std::vector<Span> spans;
  std::vector<Glyph> glyphs;
  parse(text, style, spans, glyphs);
  std::string out;
  for (const auto& g : glyphs) out += g.utf8;
  return out;
}

Vec2 measure_text(std::string_view text, const TextStyle& style, float max_width) {
  const Layout l = layout(text, style, max_width);
  return {std::ceil(l.width), std::ceil(l.height)};
}

PixelImage rasterize_text(std::string_view text, const TextStyle& style, float max_width) {
  const Layout l = layout(text, style, max_width);
  const int w = static_cast<int>(std::ceil(l.width)), h = static_cast<int>(std::ceil(l.height));
  // Text without visible width, such as spaces alone, gives an empty image although its lines have
  // height.
  if (w <= 0 || h <= 0) return {};
  PixelImage image(w, h);
  TTF_Font* emoji = emoji_font();
  const int column = static_cast<int>(style.anchor) % 3;
  float top = 0;
  for (const Line& line : l.lines) {
    // Columns 0, 1 and 2 shift the line by none, half or all of the free width: a 120 wide line in
    // a 200 wide layout starts at 40 in column 1.
    float x = (l.width - line.width) * (column * 0.5f);
    std::size_t k = line.begin;
    while (k < line.end) {
      // A run: glyphs of one span and one font.
      std::size_t e = k;
      std::string utf8;
      float run_advance = 0;
      // A run ends where the span or the choice of font changes, so one render call can draw it
      // whole.
      while (e < line.end && l.glyphs[e].span == l.glyphs[k].span && l.glyphs[e].emoji == l.glyphs[k].emoji) {
        utf8 += l.glyphs[e].utf8;
        run_advance += l.glyphs[e].advance;
        ++e;
      }
      const Span& span = l.spans[static_cast<std::size_t>(l.glyphs[k].span)];
      TTF_Font* f = text_font(style, span);
      // Runs of spaces draw nothing, but still move x below.
      if (f && !utf8.empty() && utf8.find_first_not_of(' ') != std::string::npos) {
        if (l.glyphs[k].emoji && emoji) {
          SDL_Surface* s = to_rgba(TTF_RenderUTF8_Blended(emoji, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
          if (s) {
            const float scale = emoji_scale(f, emoji);
            const int sw = std::max(1, static_cast<int>(std::lround(s->w * scale)));
            const int sh = std::max(1, static_cast<int>(std::lround(s->h * scale)));
            SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_RGBA32);
            if (scaled && SDL_SoftStretchLinear(s, nullptr, scaled, nullptr) == 0) {
              // The scaled emoji is as high as the text font, so it is placed by that font's
              // ascent.
              const float y = top + line.ascent - static_cast<float>(TTF_FontAscent(f));
              composite(image, scaled, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
            }
            if (scaled) SDL_FreeSurface(scaled);
            SDL_FreeSurface(s);
          }
        } else {
          const auto c = to_rgba8({span.color.r, span.color.g, span.color.b, 1});
          SDL_Surface* s = to_rgba(TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{c[0], c[1], c[2], 255}));
          if (s) {
            // Puts all runs of a line on one baseline: with a line ascent of 40, a run whose font
            // has 25 starts 15 pixels lower.
            const float y = top + line.ascent - static_cast<float>(TTF_FontAscent(f));
            composite(image, s, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
            SDL_FreeSurface(s);
          }
        }
      }
      // Moves by the advances from layout, not by the surface's width, so the runs fill exactly
      // the measured line.
      x += run_advance;
      k = e;
    }
    top += line.height;
  }
  return image;
}

}  // namespace engine::render
