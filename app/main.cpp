#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>
#include <variant>

#include "app/bootstrap.hpp"
#include "app/embedded_service.hpp"
#include "app/options.hpp"
#include "app/paths.hpp"
#include "app/single_instance.hpp"
#include "engine/automation/server.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/render/render_system.hpp"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;
void on_signal(int) { g_interrupted = 1; }

// Frames until quit: headless frames are fixed steps paced in real time,
// window frames take the real time between them. A later start of the program on the same
// data folder brings the window forward (looked for once a second).
int run_loop(engine::Runtime& runtime, bool headless, app::DataFolderLock& lock) {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  auto next = last;
  const auto step = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(engine::kFixedStep));
  for (long frame = 1; !runtime.quit_requested() && !g_interrupted; ++frame) {
    if (frame % 60 == 0 && lock.show_asked()) engine::render::raise_window();
    if (headless) {
      runtime.step_logged(engine::kFixedStep);
      next += step;
      std::this_thread::sleep_until(next);
      if (clock::now() - next > std::chrono::milliseconds(250)) next = clock::now();
    } else {
      const auto now = clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      if (dt > 0.1f) dt = 0.1f;
      runtime.step_logged(dt);
      next += step;
      std::this_thread::sleep_until(next);
      if (clock::now() - next > std::chrono::milliseconds(250)) next = clock::now();
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  app::tune_allocator();
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = app::parse_options(args, app::default_settings_files());
  if (auto* err = std::get_if<app::OptionsError>(&parsed)) {
    std::cerr << err->message << '\n';
    return 2;
  }
  auto& options = std::get<app::ParsedOptions>(parsed);
  if (options.show_help) {
    std::cout << app::usage_text();
    return 0;
  }
  if (options.show_version) {
    std::cout << app::version_text() << '\n';
    return 0;
  }

  engine::Config& config = engine::config();
  config = options.config;
  if (config.automation) config.headless = true;
  app::resolve_default_paths(config, argc > 0 ? argv[0] : nullptr);
  app::DataFolderLock lock(config.data_dir);
  if (lock.taken_by_another()) {
    lock.ask_holder_to_show();
    std::cerr << "tobarin: already running with the data folder " << config.data_dir << '\n';
    return 0;
  }
  if (!config.log_file.empty() && !engine::log::open_file(config.log_file)) {
    std::cerr << "tobarin: cannot open log file '" << config.log_file << "'\n";
    return 2;
  }
  if (config.seed_set) engine::Random::global().seed(config.seed);

  std::signal(SIGINT, on_signal);
  std::signal(SIGTERM, on_signal);
  // A peer that hangs up mid-reply is an error of that write, not the end of the program.
  std::signal(SIGPIPE, SIG_IGN);
  // Outlives the runtime: downloads in flight end before it stops.
  const auto embedded_service = app::start_embedded_service(config);

  int code = 0;
  {
    engine::Runtime runtime;
    runtime.resources().set_root(config.app_data);
    app::register_all_types();
    auto modules = app::start_modules(runtime, config);
    if (config.automation) {
      code = engine::automation::serve(runtime, std::cin, std::cout);
    } else {
      code = run_loop(runtime, config.headless, lock);
    }
    modules.reset();
  }
  return code;
}
