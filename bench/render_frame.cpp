// Cost of drawing one 1920×1080 frame with the software renderer (the headless path):
// 200 sprites in the world and 100 images on an overlay canvas.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/register_types.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/register_types.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/register_types.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

// Alpha is 255 inside the circle and 0 outside it, so every sprite has opaque pixels and fully
// transparent corners. For size 128 the centre is 64 and the limit 4096: pixel (64, 0) gives 0 +
// 64 * 64 = 4096, which is not below the limit, so it stays transparent.
std::shared_ptr<engine::render::Sprite> disc(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  engine::render::PixelImage img(size, size);
  const float c = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
      img.set(x, y, {r, g, b, static_cast<std::uint8_t>(dx * dx + dy * dy < c * c ? 255 : 0)});
    }
  return engine::render::Sprite::from_texture(engine::render::Texture::from_image(img), 100);
}

// The benchmark library may call a benchmark function more than once while it looks for an
// iteration count, so this scene can be built several times in one process.
struct Scene {
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::ModuleScope> modules;
  Scene(int sprites, int images) {
    engine::log::set_stderr(false);
    // The configuration is shared by the whole process; starting from the defaults keeps an
    // earlier scene's settings out of this one. It is filled before the runtime and modules are
    // built.
    engine::config() = engine::Config{};
    engine::config().headless = true;
    runtime = std::make_unique<engine::Runtime>();
    auto& registry = engine::TypeRegistry::global();
    engine::render::register_types(registry);
    engine::input::register_types(registry);
    engine::ui::register_types(registry);
    modules = std::make_unique<engine::ModuleScope>(*runtime, engine::config(),
                                                    std::initializer_list<engine::Module>{engine::Module::ui});

    engine::Object* cam = engine::Object::spawn("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform().position = {0, 0, -10};
    cam->add_component<engine::render::Camera>();
    // The fixed seed gives every build of the scene the same colours and positions, so runs draw
    // the same picture.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-7, 7), y(-4, 4), c(0, 255);
    std::vector<std::shared_ptr<engine::render::Sprite>> art;
    for (int i = 0; i < 10; ++i)
      art.push_back(disc(128, static_cast<std::uint8_t>(c(rng)), static_cast<std::uint8_t>(c(rng)), static_cast<std::uint8_t>(c(rng))));
    for (int i = 0; i < sprites; ++i) {
      engine::Object* o = engine::Object::spawn("Sprite");
      o->transform().position = {x(rng), y(rng), 0};
      auto* sr = o->add_component<engine::render::SpriteRenderer>();
      sr->sprite = art[static_cast<std::size_t>(i) % art.size()];
      // Orders cycle through 0 to 4, 40 sprites each when there are 200. Ten discs are shared in
      // turn, so a disc keeps one order: disc 7 is always in order 2.
      sr->sorting_order = i % 5;
    }
    engine::Object* canvas = engine::Object::spawn("Canvas");
    canvas->add_component<engine::ui::Canvas>();
    canvas->add_component<engine::ui::CanvasScaler>();
    for (int i = 0; i < images; ++i) {
      engine::Object* o = engine::Object::spawn("Image", canvas);
      engine::RectTransform rt;
      // The world ranges are reused for the canvas: 7 * 130 gives x within ±910 and 4 * 130 gives
      // y within ±520.
      rt.anchored_position = {x(rng) * 130, y(rng) * 130};
      rt.size_delta = {120, 120};
      o->rect() = rt;
      o->add_component<engine::ui::Image>()->sprite = art[static_cast<std::size_t>(i) % art.size()];
    }
    // One step runs before timing; the timed loops only draw, so the scene stays the same in every
    // iteration.
    runtime->step(engine::kFixedStep);
  }
  // The modules were built on the runtime, so they must end before it does.
  ~Scene() { modules.reset(); }
};

void BM_SoftwareFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) engine::render::draw_frame(false);
  state.SetLabel(std::to_string(state.range(0)) + " sprites, " + std::to_string(state.range(1)) + " UI images, 1920x1080");
}
// The empty scene gives the base cost of a frame; the difference between the two cases is what the
// sprites and images add.
BENCHMARK(BM_SoftwareFrame)->Args({200, 100})->Args({0, 0})->Unit(benchmark::kMillisecond);

void BM_SoftwareFrameWithReadBack(benchmark::State& state) {
  Scene scene(200, 100);
  // DoNotOptimize keeps the compiler from dropping the unused result. The scene has the same
  // counts as the full case above, so the times can be compared.
  for (auto _ : state) benchmark::DoNotOptimize(engine::render::capture_frame());
}
BENCHMARK(BM_SoftwareFrameWithReadBack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
