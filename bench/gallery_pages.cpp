// The pictures scene's work with 500 saved pictures: listing the folder (newest first), one
// page change on the main thread (six requests to the thumbnail maker and the cache lookups
// of a frame), and one thumbnail made on the worker (read, decode, shrink to 480x300).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/render/pixel_image.hpp"
#include "shell/picture_files.hpp"
#include "shell/thumbnail_maker.hpp"

namespace {

namespace fs = std::filesystem;

// The first call fills the folder and later calls return the same path, so the benchmarks share
// one set of files. The process id in the name keeps runs at the same time apart.
const fs::path& folder() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / ("tobarin_gallery_bench_" + std::to_string(::getpid()));
    fs::create_directories(d);
    engine::render::PixelImage picture(1920, 1080);
    // The casts wrap at 256 (x = 300 gives 44), so the gradient repeats across the picture.
    for (int y = 0; y < 1080; ++y)
      for (int x = 0; x < 1920; ++x)
        picture.set(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 200, 255});
    // Encoded once; all 500 files get the same bytes and differ only in name.
    const auto png = picture.encode_png(false);
    for (int i = 0; i < 500; ++i) {
      char name[48];
      // i = 137 gives month 02, day 26, minute 17. Day and minute together repeat only after 420
      // steps and a month has 100 pictures, so no name comes twice.
      std::snprintf(name, sizeof name, "2026-%02d-%02d_10-%02d-00.png", 1 + i / 100, 1 + i % 28, i % 60);
      std::ofstream(d / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                      static_cast<std::streamsize>(png.size()));
    }
    return d;
  }();
  return dir;
}

void ListFiveHundred(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ListPictures(folder()));
}
BENCHMARK(ListFiveHundred)->Unit(benchmark::kMillisecond);

void PageChange(benchmark::State& state) {
  // Listed before the loop, so the timing covers only the maker's calls.
  const auto pictures = ListPictures(folder());
  ThumbnailMaker maker;
  std::size_t page = 0;
  for (auto _ : state) {
    // Must come before the six requests, or it could cancel this page's own.
    maker.CancelQueued();
    // 500 pictures at six a page make 84 pages. The last starts at 498, so its indexes wrap: 498,
    // 499, 0, 1, 2, 3.
    for (std::size_t k = 0; k < 6; ++k) benchmark::DoNotOptimize(maker.Get(pictures[(page * 6 + k) % pictures.size()], 480, 300));
    maker.Collect();
    page = (page + 1) % 84;
  }
}
BENCHMARK(PageChange)->Unit(benchmark::kMicrosecond);

void MakeOneThumbnail(benchmark::State& state) {
  const auto pictures = ListPictures(folder());
  std::ifstream in(pictures.front(), std::ios::binary);
  // Read once before the loop, so each pass decodes and shrinks from memory. The extra parentheses
  // keep this line from being parsed as a function declaration.
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (auto _ : state) {
    auto image = engine::render::PixelImage::decode(bytes);
    benchmark::DoNotOptimize(ThumbnailMaker::Shrink(*image, 480, 300));
  }
}
BENCHMARK(MakeOneThumbnail)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the picture folder can be removed after the last
// benchmark.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::error_code ec;
  // With the error code, a failed removal doesn't throw and the run still ends with 0.
  fs::remove_all(folder(), ec);
  return 0;
}
