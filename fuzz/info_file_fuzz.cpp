// The package info file as the downloader and the container read it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/ini_file.hpp"
#include "content/package_check.hpp"
#include "content/package_files.hpp"
#include "fuzz_support.hpp"

// Takes the raw bytes as the text of an info file and runs the package checks on whatever was read
// from it. Nothing is caught here, so an exception from one of these calls ends the run as a
// failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::quiet();
  IniFile ini(IniFile::Text{std::string(reinterpret_cast<const char*>(data), size)});
  const content::PackageInfo info = content::read_package_info(ini);
  (void)content::first_unsafe_entry(info.files);
  (void)content::info_problem(info, "vemo_b_kor_game_05.bundle");
  // Each name is also checked on its own, whatever first_unsafe_entry returned.
  for (const auto& name : info.files) (void)content::is_safe_file_name(name);
  (void)ini.ToString();
  return 0;
}
