// What a download reads back of a file cut off: the resume note beside the part, and the
// header lines of the reply that continues it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/net/resume_file.hpp"
#include "fuzz_support.hpp"

namespace fs = std::filesystem;
namespace net = engine::net::detail;

namespace {

void require(bool condition) {
  if (!condition) __builtin_trap();
}

// A note read back is exactly the one written; a range read is a range.
void parse(std::string_view text) {
  if (const auto note = net::parse_resume_note(text)) {
    require(!note->url.empty() && !note->validator.empty());
    require(net::resume_note_text(*note) == text);
  }
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    (void)net::status_of(line);
    for (const char* name : {"ETag", "Last-Modified", "Content-Range"}) (void)net::header_value(line, name);
    if (const auto range = net::content_range(line)) {
      require(range->first <= range->last);
      require(!range->total || *range->total > range->last);
      require(range->whole_size() > range->last);
    }
    start = end + 1;
  }
}

// The note as a file beside a part: kept only for its own address, else both go.
void keep(std::string_view text) {
  static const fs::path dir = fs::temp_directory_path() / ("tobarin_fuzz_resume_" + std::to_string(::getpid()));
  static const bool made = [] {
    fs::create_directories(dir);
    return true;
  }();
  (void)made;
  const fs::path file = dir / "0";
  std::ofstream(net::part_path(file), std::ios::binary | std::ios::trunc) << "0123456789";
  std::ofstream(net::resume_path(file), std::ios::binary | std::ios::trunc) << text;
  const std::string url(text.substr(0, text.find('\n')));
  const auto kept = net::kept_part(file, url);
  const auto note = net::parse_resume_note(text);
  require(kept.has_value() == (note && note->url == url));
  if (kept) require(kept->size == 10 && kept->validator == note->validator);
  if (!kept) require(!fs::exists(net::part_path(file)) && !fs::exists(net::resume_path(file)));
  net::forget_part(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::quiet();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  parse(text);
  if (size <= 64 * 1024) keep(text);
  return 0;
}
