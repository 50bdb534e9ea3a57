#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/device/rename_no_replace.hpp"

namespace engine::device {

// The page's file system has neither renameat2 nor hard links; only this program writes to it,
// and only from the main thread, so nothing can take the name between the look and the move.
int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (std::filesystem::exists(to, ec)) return EEXIST;
  if (ec) return ec.value();
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace engine::device
