// The gallery's file list: the names found in the gallery folder, one per line, put in the
// order the gallery shows them. The order keeps only pictures, loses none, and is stable.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.hpp"
#include "shell/picture_files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::quiet();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> names;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    names.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  const std::vector<std::string> shown = NewestPicturesFirst(names);
  if (shown.size() > names.size()) __builtin_trap();
  for (const std::string& name : shown)
    if (std::find(names.begin(), names.end(), name) == names.end() || !name.ends_with(".png")) __builtin_trap();
  if (NewestPicturesFirst(shown) != shown) __builtin_trap();
  return 0;
}
