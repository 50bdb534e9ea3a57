// The software drawing shortcuts give the very pixels of the plain path.
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <random>

#include "engine/render/blend_fill.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_layout.hpp"
#include "engine/ui/text.hpp"
#include "headless_fixture.hpp"

using test_support::HeadlessWorld;

namespace {

// A 64×48 ARGB frame of varied pixels, with SDL's own software renderer on it.
struct Reference {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Reference() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

void fill_varied(SDL_Surface* s) {
  auto* p = static_cast<std::uint32_t*>(s->pixels);
  for (int i = 0; i < s->w * s->h; ++i) p[i] = static_cast<std::uint32_t>(i) * 2654435761u;
}

// A picture whose colour and alpha change across it.
std::shared_ptr<engine::render::Sprite> varied_sprite(int w, int h) {
  engine::render::PixelImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.set(x, y, {static_cast<std::uint8_t>(255 * x / w), static_cast<std::uint8_t>(255 * y / h), 120,
                     static_cast<std::uint8_t>(x < w / 8 ? 0 : 60 + (x * y) % 190)});
  return engine::render::Sprite::from_texture(engine::render::Texture::from_image(img), 100);
}

// Frames stepped (drawn in part) against the same states drawn in full: `replay(t)` puts
// frame t's state back and draws it in full into `pixels`.
void expect_drawn_as_in_full(const std::vector<std::vector<std::uint32_t>>& stepped, const std::uint32_t* pixels,
                             const std::function<void(int)>& replay) {
  for (std::size_t t = 0; t < stepped.size(); ++t) {
    replay(static_cast<int>(t));
    std::size_t differ = 0;
    for (std::size_t i = 0; i < stepped[t].size(); ++i) differ += stepped[t][i] != pixels[i];
    EXPECT_EQ(differ, 0u) << "frame " << t;
  }
}

}  // namespace

// Translucent rectangles at fractional places, partly off the frame, with and without a clip:
// the direct blend onto the frame equals SDL's blended fill bit for bit.
TEST_F(HeadlessWorld, TranslucentFillsOnTheFrameEqualSdlsOwn) {
  finish();
  start(64, 48);
  Reference want;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-20, 60), size(0.2f, 50);
  std::uniform_int_distribution<int> byte(0, 255), alpha(1, 254);
  const engine::Color colours[] = {{0, 0, 0, 0.4f}, {1, 1, 1, 0.5f}, {0.1f, 0.8f, 0.3f, 0.03f}, {0.9f, 0.2f, 0.6f, 0.99f}};
  for (int round = 0; round < 40; ++round) {
    SDL_Renderer* ours = engine::render::detail::renderer();
    SDL_Surface* frame = engine::render::detail::frame_surface();
    ASSERT_NE(frame, nullptr);
    fill_varied(frame);
    fill_varied(want.surface);
    engine::render::Painter painter(ours);
    const engine::Rect clip{static_cast<float>(byte(rng) % 20), static_cast<float>(byte(rng) % 20), 30, 25};
    const bool clipped = round % 2 == 1;
    painter.set_clip(clipped ? &clip : nullptr);
    SDL_Rect sdl_clip{static_cast<int>(clip.x), static_cast<int>(clip.y), 30, 25};
    SDL_RenderSetClipRect(want.renderer, clipped ? &sdl_clip : nullptr);
    for (int k = 0; k < 4; ++k) {
      const engine::Rect r{pos(rng), pos(rng), size(rng), size(rng)};
      engine::Color c = colours[k];
      if (round > 20) c = {byte(rng) / 255.0f, byte(rng) / 255.0f, byte(rng) / 255.0f, alpha(rng) / 255.0f};
      painter.fill_rect(r, c);
      SDL_SetRenderDrawBlendMode(want.renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(want.renderer, static_cast<Uint8>(std::lround(c.r * 255)), static_cast<Uint8>(std::lround(c.g * 255)),
                             static_cast<Uint8>(std::lround(c.b * 255)), static_cast<Uint8>(std::lround(c.a * 255)));
      const SDL_FRect fr{r.x, r.y, r.w, r.h};
      SDL_RenderFillRectF(want.renderer, &fr);
    }
    painter.set_clip(nullptr);
    SDL_RenderFlush(ours);
    SDL_RenderFlush(want.renderer);
    const auto* got = static_cast<const std::uint32_t*>(frame->pixels);
    const auto* expected = static_cast<const std::uint32_t*>(want.surface->pixels);
    int differing = 0;
    for (int i = 0; i < 64 * 48; ++i) differing += got[i] != expected[i];
    ASSERT_EQ(differing, 0) << "round " << round;
  }
}

// Pictures fading at their own size, at fractional places, partly off the frame, with and
// without a clip: blended straight onto the frame, they equal SDL's alpha-modulated copy.
TEST_F(HeadlessWorld, FadingPicturesOnTheFrameEqualSdlsOwn) {
  finish();
  start(64, 48);
  Reference want;
  std::mt19937 rng(5);
  engine::render::PixelImage image(24, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 24; ++x) {
      const auto v = static_cast<std::uint32_t>(rng());
      const std::uint8_t alpha = x % 5 == 0 ? 255 : x % 7 == 0 ? 0 : static_cast<std::uint8_t>(v >> 24);
      image.set(x, y, {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16), alpha});
    }
  auto texture = engine::render::Texture::from_image(image);
  // The same texture as the renderer's own: ARGB8888.
  std::vector<std::uint32_t> argb(24 * 20);
  SDL_ConvertPixels(24, 20, SDL_PIXELFORMAT_RGBA32, image.data().data(), 24 * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), 24 * 4);
  SDL_Texture* sdl_copy = SDL_CreateTexture(want.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 24, 20);
  SDL_UpdateTexture(sdl_copy, nullptr, argb.data(), 24 * 4);
  SDL_SetTextureBlendMode(sdl_copy, SDL_BLENDMODE_BLEND);
  std::uniform_real_distribution<float> pos(-15, 55);
  std::uniform_int_distribution<int> alpha(1, 254);
  for (int round = 0; round < 40; ++round) {
    engine::render::detail::set_wide_blends(round % 4 < 2);  // with AVX2 where there is one, and with SSE2 alone
    SDL_Surface* frame = engine::render::detail::frame_surface();
    fill_varied(frame);
    fill_varied(want.surface);
    engine::render::Painter painter(engine::render::detail::renderer());
    const engine::Rect clip{10, 8, 30, 25};
    const bool clipped = round % 2 == 1;
    painter.set_clip(clipped ? &clip : nullptr);
    const SDL_Rect sdl_clip{10, 8, 30, 25};
    SDL_RenderSetClipRect(want.renderer, clipped ? &sdl_clip : nullptr);
    for (int k = 0; k < 3; ++k) {
      const engine::Rect src = round % 3 == 0 ? engine::Rect{0, 0, 24, 20} : engine::Rect{4, 2, 16, 15};
      const engine::Rect dst{pos(rng), pos(rng), src.w, src.h};
      const int a = alpha(rng);
      painter.draw_texture(*texture, src, dst, {1, 1, 1, static_cast<float>(a) / 255.0f});
      SDL_SetTextureAlphaMod(sdl_copy, static_cast<Uint8>(a));
      const SDL_Rect sr{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)};
      const SDL_FRect dr{dst.x, dst.y, dst.w, dst.h};
      SDL_RenderCopyF(want.renderer, sdl_copy, &sr, &dr);
      SDL_RenderFlush(want.renderer);  // each copy with its own alpha
    }
    painter.set_clip(nullptr);
    SDL_RenderFlush(engine::render::detail::renderer());
    SDL_RenderFlush(want.renderer);
    const auto* got = static_cast<const std::uint32_t*>(frame->pixels);
    const auto* expected = static_cast<const std::uint32_t*>(want.surface->pixels);
    int differing = 0;
    for (int i = 0; i < 64 * 48; ++i) differing += got[i] != expected[i];
    ASSERT_EQ(differing, 0) << "round " << round;
  }
  engine::render::detail::set_wide_blends(true);
  SDL_DestroyTexture(sdl_copy);
}

// An opaque overlay over the whole screen hides the world and the clear, which are then not
// drawn; what is drawn over it shows as before. The frame equals the one drawn in full.
TEST_F(HeadlessWorld, AScreenCoveredByAnOpaqueOverlayLooksAsDrawnInFull) {
  make_camera(0, 0, {0.2f, 0.4f, 0.9f, 1});
  engine::Object* sprite = engine::Object::spawn("Behind");
  sprite->add_component<engine::render::SpriteRenderer>()->sprite = test_support::solid_sprite({255, 0, 0, 255});
  engine::Object* canvas = engine::Object::spawn("Canvas");
  canvas->add_component<engine::ui::Canvas>();
  auto place = [&](const char* name, engine::Vec2 min, engine::Vec2 max, engine::Color colour) {
    engine::Object* o = engine::Object::spawn(name, canvas);
    o->rect() = engine::RectTransform{min, max, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    o->add_component<engine::ui::Image>()->color = colour;
    return o;
  };
  place("Under", {0, 0}, {0.5f, 0.5f}, {0, 1, 0, 1});
  engine::Object* cover = place("Cover", {0, 0}, {1, 1}, {0.1f, 0.1f, 0.1f, 1});
  place("Shade", {0, 0.8f}, {1, 1}, {0, 0, 0, 0.4f});
  place("Button", {0.4f, 0.4f}, {0.6f, 0.6f}, {1, 0.5f, 0.7f, 1});
  step();

  auto* screen_canvas = canvas->get_component<engine::ui::Canvas>();
  for (const float cover_alpha : {1.0f, 0.5f}) {
    cover->get_component<engine::ui::Image>()->color.a = cover_alpha;
    EXPECT_EQ(screen_canvas->last_screen_cover({1920, 1080}),
              cover_alpha == 1.0f ? cover->get_component<engine::ui::Image>() : nullptr);
    const auto quick = frame();
    engine::render::set_screen_cover(nullptr);
    const auto full = frame();
    engine::ui::start(rt(), engine::config());  // asks for covers again
    EXPECT_EQ(quick.data(), full.data()) << "cover alpha " << cover_alpha;
  }
  cover->get_component<engine::ui::Image>()->color.a = 1;
  EXPECT_TRUE(test_support::near_rgb(frame().at(10, 1070), {26, 26, 26, 255}));
}

// A covered frame that would draw what the screen already shows is not drawn again: a mark
// made on the frame stays. Any change that shows (a move, a colour, new pixels of a picture)
// draws again what it changes, and the frame then equals the frame drawn in full; the rest of
// the frame is left as it is (a mark far from the change stays) unless the change covers most
// of the screen. Changes wholly off the screen draw nothing.
TEST_F(HeadlessWorld, AnUnchangedCoveredFrameIsNotDrawnAgain) {
  engine::Object* canvas = engine::Object::spawn("Canvas");
  canvas->add_component<engine::ui::Canvas>();
  auto place = [&](const char* name, engine::Vec2 min, engine::Vec2 max) {
    engine::Object* o = engine::Object::spawn(name, canvas);
    o->rect() = engine::RectTransform{min, max, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    return o;
  };
  auto* cover = place("Cover", {0, 0}, {1, 1})->add_component<engine::ui::Image>();
  cover->color = {0.1f, 0.1f, 0.1f, 1};
  auto* button = place("Button", {0.4f, 0.4f}, {0.6f, 0.6f})->add_component<engine::ui::Image>();
  button->color = {1, 0.5f, 0.7f, 1};
  auto* away = place("Away", {0, 1.2f}, {0.2f, 1.4f})->add_component<engine::ui::Image>();
  auto picture = engine::render::Texture::create_streaming(4, 4, engine::render::Texture::Format::rgba32);
  auto* shown = place("Picture", {0.7f, 0.1f}, {0.8f, 0.2f})->add_component<engine::ui::RawImage>();
  shown->texture = picture;
  std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);

  engine::render::set_headless_drawing(true);
  step();
  SDL_Surface* out = engine::render::detail::frame_surface();
  ASSERT_NE(out, nullptr);
  auto* first = static_cast<std::uint32_t*>(out->pixels);
  struct Case {
    const char* change;
    std::function<void()> apply;
    bool drawn;
    engine::Vec2 at;  // a point the change shows at (share of the screen)
    bool whole;       // most of the screen changes: all of it is drawn
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, false, {0.5f, 0.5f}, false},
      {"a move off the screen", [&] { away->object()->rect()->anchored_position = {30, 5}; }, false, {0.1f, 0.9f}, false},
      {"a colour", [&] { button->color = {0.2f, 0.9f, 0.3f, 1}; }, true, {0.5f, 0.5f}, false},
      {"a move", [&] { button->object()->rect()->anchored_position = {40, -25}; }, true, {0.45f, 0.45f}, false},
      {"new pixels", [&] {
         pixels[0] = 10;
         picture->update_rgba(pixels.data(), 16);
       }, true, {0.75f, 0.85f}, false},
      {"the cover's colour", [&] { cover->color = {0.2f, 0.1f, 0.1f, 1}; }, true, {0.1f, 0.9f}, true},
      {"nothing again", [] {}, false, {0.5f, 0.5f}, false},
  };
  constexpr std::uint32_t kMark = 0xff123456;
  for (const Case& c : cases) {
    const std::size_t at = static_cast<std::size_t>(c.at.y * static_cast<float>(out->h)) * static_cast<std::size_t>(out->w) +
                           static_cast<std::size_t>(c.at.x * static_cast<float>(out->w));
    first[0] = kMark;  // under the cover, far from every change
    first[at] = kMark;
    c.apply();
    step();
    EXPECT_EQ(first[at] == kMark, !c.drawn) << c.change;
    EXPECT_EQ(first[0] == kMark, !c.drawn || !c.whole) << c.change;
    std::vector<std::uint32_t> stepped(first, first + out->w * out->h);
    frame();  // drawn in full: the marks go
    if (!c.drawn) continue;
    if (!c.whole) stepped[0] = first[0];  // the mark left where nothing changed
    EXPECT_TRUE(std::equal(stepped.begin(), stepped.end(), first)) << c.change;
  }
  engine::render::set_headless_drawing(false);
}

// Frames that change only in part are drawn again only there, frame after frame: a bar that
// grows by fractions of a pixel, translucent shades at the bottom and the top and a fading
// picture that slide, a text that changes, over a video picture scaled to the screen that
// changes every sixth frame.
// Each frame stepped so equals the frame drawn in full in the same state, and a mark where
// nothing changed stays between the video's pictures.
TEST_F(HeadlessWorld, PartlyChangedFramesEqualFramesDrawnInFull) {
  finish();
  start(320, 180);
  engine::Object* canvas = engine::Object::spawn("Canvas");
  canvas->add_component<engine::ui::Canvas>();
  auto place = [&](const char* name, engine::Vec2 min, engine::Vec2 max, engine::Vec2 pivot = {0.5f, 0.5f}) {
    engine::Object* o = engine::Object::spawn(name, canvas);
    o->rect() = engine::RectTransform{min, max, pivot, {0, 0}, {0, 0}};
    return o;
  };
  place("Cover", {0, 0}, {1, 1})->add_component<engine::ui::Image>()->color = {0.95f, 0.9f, 0.8f, 1};
  auto video = engine::render::Texture::create_streaming(32, 18, engine::render::Texture::Format::iyuv);
  place("Video", {0, 0}, {1, 1})->add_component<engine::ui::RawImage>()->texture = video;
  engine::Object* shade = place("Shade", {0, 0}, {1, 0.2f});
  shade->add_component<engine::ui::Image>()->color = {1, 1, 1, 0.72f};
  engine::Object* top = place("Top", {0, 0.85f}, {1, 1});
  top->add_component<engine::ui::Image>()->color = {0.2f, 0.3f, 1, 0.6f};
  engine::Object* bar = place("Bar", {0.1f, 0.05f}, {0.1f, 0.12f}, {0, 0.5f});
  bar->add_component<engine::ui::Image>()->sprite = test_support::solid_sprite({40, 90, 220, 255}, 20, 4);
  engine::Object* fading = place("Fading", {0.6f, 0.24f}, {0.7f, 0.36f});
  auto* fading_image = fading->add_component<engine::ui::Image>();
  fading_image->sprite = test_support::solid_sprite({230, 60, 40, 255}, 32, 22);
  fading_image->color.a = 0.5f;
  auto* text = place("Time", {0.3f, 0.0f}, {0.55f, 0.2f})->add_component<engine::ui::Text>();
  text->font_size = 20;

  std::vector<std::uint8_t> yuv(32 * 18 + 2 * 16 * 9);
  auto apply = [&](int t) {
    if (t % 6 == 0) {
      for (std::size_t i = 0; i < yuv.size(); ++i) yuv[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(t) * 13);
      video->update_yuv(yuv.data(), 32, yuv.data() + 32 * 18, 16, yuv.data() + 32 * 18 + 16 * 9, 16);
    }
    bar->rect()->size_delta.x = 3 + 1.37f * static_cast<float>(t);
    shade->rect()->anchored_position.y = -0.45f * static_cast<float>(t);
    top->rect()->anchored_position.y = 0.7f * static_cast<float>(t);
    fading->rect()->anchored_position = {0.4f * static_cast<float>(t), 0.15f * static_cast<float>(t)};
    text->text = std::to_string(t / 7);
  };
  constexpr int kFrames = 40;
  SDL_Surface* out = engine::render::detail::frame_surface();
  ASSERT_NE(out, nullptr);
  auto* pixels = static_cast<std::uint32_t*>(out->pixels);
  const std::size_t corner = 90 * static_cast<std::size_t>(out->w) + 317;  // nothing but the video there
  engine::render::set_headless_drawing(true);
  // A picture seen growing frame after frame is drawn scaled as it goes from then on: seen
  // first, so that both runs below draw it the same way.
  for (int t = 0; t < 2; ++t) {
    apply(t);
    step();
  }
  std::vector<std::vector<std::uint32_t>> stepped;
  for (int t = 0; t < kFrames; ++t) {
    apply(t);
    const std::uint32_t before = pixels[corner];
    pixels[corner] = 0xff123456;
    step();
    if (t % 6 != 0) {
      EXPECT_EQ(pixels[corner], 0xff123456u) << "frame " << t << " was drawn again in full";
    }
    if (pixels[corner] == 0xff123456u) pixels[corner] = before;
    stepped.emplace_back(pixels, pixels + out->w * out->h);
  }
  engine::render::set_headless_drawing(false);
  expect_drawn_as_in_full(stepped, pixels, [&](int t) {
    apply(t);
    step();
    frame();
  });
}

// A small picture stretched over walls and floors, and a picture that pulses: no scaled copy
// is kept of either (copies of the walls would be larger than all the copies may be, and each
// size of the pulse would be used once), the walls show their picture's colour, and frames
// drawn in part still equal frames drawn in full.
TEST_F(HeadlessWorld, PicturesDrawnFarLargerOrAtChangingSizesKeepNoCopies) {
  engine::Object* canvas = engine::Object::spawn("Canvas");
  canvas->add_component<engine::ui::Canvas>();
  auto place = [&](const char* name, engine::Vec2 at, engine::Vec2 size) {
    engine::Object* o = engine::Object::spawn(name, canvas);
    o->rect() = engine::RectTransform{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size};
    return o->add_component<engine::ui::Image>();
  };
  auto wall = test_support::solid_sprite({200, 150, 90, 255}, 64, 64);
  place("Cover", {0, 0}, {1920, 1080})->color = {0.9f, 0.9f, 0.8f, 1};
  place("Wall_Left", {-1770, 0}, {2400, 2400})->sprite = wall;
  place("Wall_Top", {-330, 860}, {482, 1200})->sprite = wall;
  auto* pulse = place("Title", {300, 0}, {300, 120});
  pulse->sprite = varied_sprite(150, 60);
  engine::render::set_headless_drawing(true);
  SDL_Surface* out = engine::render::detail::frame_surface();
  ASSERT_NE(out, nullptr);
  auto* pixels = static_cast<std::uint32_t*>(out->pixels);
  for (int t = 0; t < 12; ++t) {
    const float k = 1 + 0.05f * static_cast<float>(t % 5);
    pulse->object()->rect()->size_delta = {300 * k, 120 * k};
    step();
    std::vector<std::uint32_t> stepped(pixels, pixels + out->w * out->h);
    frame();
    EXPECT_TRUE(std::equal(stepped.begin(), stepped.end(), pixels)) << "frame " << t;
  }
  engine::render::set_headless_drawing(false);
  EXPECT_EQ(wall->texture->copy_bytes(), 0u);
  EXPECT_EQ(pulse->sprite->texture->copy_bytes(), 0u);
  const auto shot = frame();
  EXPECT_TRUE(test_support::near_rgb(shot.at(100, 540), {200, 150, 90, 255}, 0));
  EXPECT_TRUE(test_support::near_rgb(shot.at(960 - 330, 20), {200, 150, 90, 255}, 0));
}

// Pictures with their own alpha blended onto the frame at their own size, as SDL's blended
// surface blit does it: every alpha over every source and frame value of a channel, in rows
// that are wholly transparent, wholly opaque and mixed in runs and tails of any length.
TEST_F(HeadlessWorld, PicturesWithTheirOwnAlphaBlendAsSdlsBlit) {
  finish();
  start(64, 48);
  constexpr int kWidth = 256 + 37, kHeight = 256;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceBlendMode(ours, SDL_BLENDMODE_NONE);  // copied as it is for SDL's blit
  auto* p = static_cast<std::uint32_t*>(picture->pixels);
  auto* under = static_cast<std::uint32_t*>(ours->pixels);
  for (const bool wide : {true, false})  // with AVX2 where there is one, and with SSE2 alone
  for (std::uint32_t c = 0; c < 256; ++c) {  // a value of a channel in the picture
    engine::render::detail::set_wide_blends(wide);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Row y: alpha y, or runs of transparent and opaque pixels in rows 0-7.
        std::uint32_t a = static_cast<std::uint32_t>(y);
        if (y < 8) a = (x / (5 + 3 * y)) % 3 == 0 ? 0 : (x / (5 + 3 * y)) % 3 == 1 ? 255 : static_cast<std::uint32_t>(x) & 255;
        const std::uint32_t v = static_cast<std::uint32_t>(x) & 255;
        p[y * kWidth + x] = a << 24 | c << 16 | (255 - c) << 8 | (c ^ v);
        under[y * kWidth + x] = v << 24 | (255 - v) << 16 | v << 8 | c;
      }
    }
    SDL_BlitSurface(ours, nullptr, sdls, nullptr);
    engine::render::detail::alpha_blit(picture, 0, 0, ours, 0, 0, kWidth, kHeight);
    SDL_BlitSurface(picture, nullptr, sdls, nullptr);
    const auto* want = static_cast<const std::uint32_t*>(sdls->pixels);
    int differing = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) differing += under[i] != want[i];
    ASSERT_EQ(differing, 0) << "channel value " << c << (wide ? "" : ", SSE2 alone");
  }
  engine::render::detail::set_wide_blends(true);
  SDL_FreeSurface(picture);
  SDL_FreeSurface(ours);
  SDL_FreeSurface(sdls);
}

// The clear of a camera whose first picture is opaque and hides the whole view is not made;
// one that shows anywhere (under a picture a pixel short of the view, translucent, or with a
// transparent pixel) is made before the picture: whatever the frame held before, the frame
// comes out the same, with the clear's colour where it shows.
TEST_F(HeadlessWorld, ACameraClearsUnderItsFirstPictureWhereverItShows) {
  finish();
  start(64, 48);
  make_camera(0, 0, {0, 0, 1, 1});  // blue; the view is 8 units tall: 6 px a unit
  engine::Object* back = engine::Object::spawn("Back");
  auto* sprite = back->add_component<engine::render::SpriteRenderer>();
  auto picture = [](int w, int h, bool hole) {
    engine::render::PixelImage image(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        image.set(x, y, {static_cast<std::uint8_t>(40 + 9 * x), static_cast<std::uint8_t>(200 - 7 * y), 30,
                         static_cast<std::uint8_t>(hole && x == w / 2 && y == h / 2 ? 0 : 255)});
    return engine::render::Sprite::from_texture(engine::render::Texture::from_image(image), 1);
  };
  engine::render::set_headless_drawing(true);
  SDL_Surface* out = engine::render::detail::frame_surface();
  ASSERT_NE(out, nullptr);
  auto* pixels = static_cast<std::uint32_t*>(out->pixels);
  struct Case {
    const char* picture;
    std::shared_ptr<engine::render::Sprite> sprite;
    float width_px;  // drawn width (the view is 64 px wide, 48 tall)
    float alpha;
    bool blue_shows;  // the clear's own colour, unblended
  };
  const Case cases[] = {
      {"opaque, one colour, covering the view", test_support::solid_sprite({200, 30, 30, 255}, 8, 6), 64, 1, false},
      {"opaque, larger than the view", picture(16, 12, false), 80, 1, false},
      {"opaque, a pixel short", picture(16, 12, false), 63, 1, true},
      {"translucent", picture(16, 12, false), 64, 0.5f, false},
      {"with a transparent pixel", picture(64, 48, true), 64, 1, true},
  };
  for (const Case& c : cases) {
    sprite->sprite = c.sprite;
    sprite->color.a = c.alpha;
    const engine::Vec2 units = c.sprite->world_size();
    back->transform().scale = {c.width_px / 6 / units.x, 48.0f / 6 / units.y, 1};
    std::vector<std::uint32_t> frames[2];
    for (const std::uint32_t before : {0xff123456u, 0xff654321u}) {
      std::fill(pixels, pixels + 64 * 48, before);  // what the frame before left
      engine::render::invalidate_frame();  // drawn whole, though nothing changed
      step();
      frames[before == 0xff654321u].assign(pixels, pixels + 64 * 48);
    }
    EXPECT_EQ(frames[0], frames[1]) << c.picture << ": the frame before shows through";
    EXPECT_EQ(std::count(frames[0].begin(), frames[0].end(), 0xff0000ffu) > 0, c.blue_shows) << c.picture;
  }
  engine::render::set_headless_drawing(false);
}

// A world seen by a letterboxed camera (bands with a ground), over a picture that fills its
// view: sprites that move, turn, fade and change their picture, and a camera canvas with a
// pulsing translucent picture. Frames are drawn again only where they change: each frame so
// stepped equals the frame drawn in full in the same state; a mark on the background far from
// every change stays; a frame in which nothing changes draws nothing.
TEST_F(HeadlessWorld, PartlyChangedWorldFramesEqualFramesDrawnInFull) {
  finish();
  start(320, 180);
  engine::render::Camera* camera = make_camera(0, 0, {0.6f, 0.8f, 1, 1});
  camera->viewport = {0.1f, 0, 0.8f, 1};
  camera->band_ground = {0.3f, 0.6f, 0.2f, 1};
  camera->band_ground_line = -2;
  auto spawn = [](const char* name, std::shared_ptr<engine::render::Sprite> sprite, engine::Vec3 at) {
    engine::Object* o = engine::Object::spawn(name);
    o->transform().position = at;
    auto* r = o->add_component<engine::render::SpriteRenderer>();
    r->sprite = std::move(sprite);
    return r;
  };
  auto backdrop = engine::render::PixelImage(64, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x) backdrop.set(x, y, {static_cast<std::uint8_t>(4 * x), static_cast<std::uint8_t>(6 * y), 150, 255});
  spawn("Back", engine::render::Sprite::from_texture(engine::render::Texture::from_image(backdrop), 6), {0, 0, 5});
  auto* walker = spawn("Walker", varied_sprite(40, 30), {-3, -1, 0});
  auto* turner = spawn("Turner", test_support::solid_sprite({250, 200, 20, 255}, 30, 30), {2, 1, 0});
  auto* fader = spawn("Fader", varied_sprite(24, 24), {0, 2, 0});
  const auto pose_a = varied_sprite(20, 20), pose_b = test_support::solid_sprite({20, 20, 200, 255}, 20, 20);
  auto* poser = spawn("Poser", pose_a, {3, -2, 0});
  engine::Object* canvas = engine::Object::spawn("Canvas");
  auto* c = canvas->add_component<engine::ui::Canvas>();
  c->render_mode = engine::ui::RenderMode::screen_space_camera;
  c->world_camera = engine::Ref<engine::render::Camera>(camera);
  auto* pulse = test_support::place_stretched(canvas, "Pulse", {0.4f, 0.05f}, {0.6f, 0.2f})->add_component<engine::ui::Image>();
  pulse->sprite = varied_sprite(30, 12);

  bool moving = true;
  auto apply = [&](int t) {
    if (!moving) return;
    const float k = static_cast<float>(t);
    walker->object()->transform().position.x = -3 + 0.13f * k;
    turner->object()->transform().rotation = {0, 0, 7 * k};
    fader->color.a = 0.3f + 0.02f * k;
    poser->sprite = t % 4 < 2 ? pose_a : pose_b;
    pulse->object()->rect()->size_delta = {2.0f * static_cast<float>(t % 5), 0};
  };
  SDL_Surface* out = engine::render::detail::frame_surface();
  ASSERT_NE(out, nullptr);
  auto* pixels = static_cast<std::uint32_t*>(out->pixels);
  const std::size_t quiet = 170 * static_cast<std::size_t>(out->w) + 60;  // the backdrop, far from every change
  engine::render::set_headless_drawing(true);
  for (int t = 0; t < 2; ++t) {  // the pulse seen changing size, so that both runs draw it alike
    apply(t);
    step();
  }
  constexpr int kFrames = 24;
  std::vector<std::vector<std::uint32_t>> stepped;
  for (int t = 0; t < kFrames; ++t) {
    moving = t < kFrames - 2;  // the last frames change nothing
    apply(t);
    const std::uint32_t before = pixels[quiet];
    pixels[quiet] = 0xff123456;
    const std::uint32_t first = pixels[0];
    pixels[0] = 0xff654321;  // the band, far from every change
    step();
    EXPECT_EQ(pixels[quiet], 0xff123456u) << "frame " << t << " was drawn again in full";
    EXPECT_EQ(pixels[0], 0xff654321u) << "frame " << t;
    pixels[quiet] = before;
    pixels[0] = first;
    stepped.emplace_back(pixels, pixels + out->w * out->h);
    if (!moving) {
      // Nothing changed: nothing drawn (a mark anywhere stays).
      const std::uint32_t middle = pixels[90 * out->w + 160];
      pixels[90 * out->w + 160] = 0xff123456;
      step();
      EXPECT_EQ(pixels[90 * out->w + 160], 0xff123456u) << "frame " << t << " drew although nothing changed";
      pixels[90 * out->w + 160] = middle;
    }
  }
  engine::render::set_headless_drawing(false);
  expect_drawn_as_in_full(stepped, pixels, [&](int t) {
    moving = t < kFrames - 2;
    apply(t);
    step();
    frame();
  });
}
