// Package files: opened, every entry checked, the game root loaded and built.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "content/package_check.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/package/package.hpp"
#include "fuzz_support.hpp"

// Writes the input to disk, because the package is opened by path, then checks, mounts, loads and
// reads it in a new runtime.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::quiet();
  // One path per process, overwritten by each input; the process id keeps fuzzers running side by
  // side from sharing a file.
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tobarin_fuzz_" + std::to_string(::getpid()) + ".bundle");
  if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  (void)content::package_problem(file, "vemo_b_kor_game_05");
  engine::Runtime runtime;
  // A std::exception counts as a proper refusal of a damaged package; anything else thrown leaves
  // the function and ends the run.
  try {
    auto package = engine::package::Package::open(file);
    package->mount(runtime.resources());
    // The load is asynchronous, so its result may be looked at only once is_done() holds.
    auto load = package->load_object_async("vemo_b_kor_game_05");
    while (!load->is_done()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    if (!load->failed()) (void)load->prefab()->build(&runtime.resources());
    for (const auto& name : package->entry_names()) (void)package->read(name);
    package->close();
  } catch (const std::exception&) {
  }
  return 0;
}
