/*
 * Judges a package folder by what is on the disk: the info file is read whole into memory, its
 * file list is parsed, and the first entry that fails ends the check.
 */
#include "content/installed_package.hpp"

#include <fstream>
#include <string>

#include "content/ini_file.hpp"
#include "content/package_files.hpp"

namespace fs = std::filesystem;

namespace content {

bool package_in_place(const fs::path& folder) {
  std::error_code ec;
  const fs::path info_file = folder / kInfoFileName;
  if (!fs::is_regular_file(info_file, ec)) return false;
  const auto size = fs::file_size(info_file, ec);
  if (ec) return false;
  // istream::read turns a read error into a failed stream (a stream-buffer iterator throws).
  std::string text(static_cast<std::size_t>(size), '\0');
  std::ifstream in(info_file, std::ios::binary);
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return false;
  IniFile ini(IniFile::Text{std::move(text)});
  const std::vector<std::string> files = read_package_files(ini);
  // Without this an info file that lists nothing would pass, since the loop below would have
  // nothing to refuse.
  if (files.empty()) return false;
  for (const std::string& name : files)
    if (!is_safe_file_name(name) || !fs::is_regular_file(folder / name, ec)) return false;
  return true;
}

}  // namespace content
