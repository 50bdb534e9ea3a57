// The program in a browser page: the page passes the command line when the child taps to start
// (callMain), and the browser runs the frames after main() has returned.
#include <iostream>
#include <memory>
#include <variant>

#include "app/bootstrap.hpp"
#include "app/options.hpp"
#include "app/paths.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/web/page_frames.hpp"

namespace {

// Lives as long as the page, or until the app quits.
struct Program {
  engine::Runtime runtime;
  std::unique_ptr<engine::ModuleScope> modules;
};

}  // namespace

int main(int argc, char** argv) {
  app::tune_allocator();
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = app::parse_options(args);
  if (auto* err = std::get_if<app::OptionsError>(&parsed)) {
    std::cerr << err->message << '\n';
    return 2;
  }
  engine::Config& config = engine::config();
  config = std::get<app::ParsedOptions>(parsed).config;
  app::resolve_default_paths(config, nullptr);
  if (config.seed_set) engine::Random::global().seed(config.seed);

  auto* program = new Program;
  program->runtime.resources().set_root(config.app_data);
  app::register_all_types();
  program->modules = app::start_modules(program->runtime, config);
  engine::run_page_frames([program](float seconds) {
    program->runtime.step_logged(seconds);
    if (!program->runtime.quit_requested()) return true;
    program->modules.reset();
    delete program;
    return false;
  });
  return 0;
}
