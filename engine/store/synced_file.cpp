/*
 * Puts a block of bytes into a file and returns true only after write, fsync and close have each
 * succeeded.
 */
#include "engine/store/synced_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::store {

bool write_synced(const std::filesystem::path& path, const void* data, std::size_t size, int extra_flags,
                  std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | extra_flags, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const char* p = static_cast<const char*>(data);
  std::size_t left = size;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal stopped the call before any byte was taken, so the same piece is tried again.
      if (errno == EINTR) continue;
      // The text is taken before close, which may change errno.
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    // A write may take only part: with 10 bytes left and 4 taken, 6 remain.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace engine::store
