/*
 * Reads a whole file into a string or a byte vector through POSIX calls and reports system errors
 * as text in the result. Both public functions run one template, which opens the file, checks its
 * kind and size on the open descriptor, then reads until the end. A failed read hands back no
 * partial bytes, just the reason.
 */
#include "engine/core/file_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

template <class Bytes>
FileRead<Bytes> read_whole(const std::filesystem::path& file, std::uintmax_t max_bytes) {
  FileRead<Bytes> out;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only ENOENT counts as missing; a file that exists but may not be opened leaves the flag
    // false.
    out.missing = errno == ENOENT;
    out.error = std::strerror(errno);
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    out.error = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    out.error = "is a folder";
  } else if (!S_ISREG(st.st_mode)) {
    out.error = "is not a regular file";
  } else if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
    out.error = "too large: " + std::to_string(st.st_size) + " bytes, at most " + std::to_string(max_bytes);
  }
  if (!out.ok()) {
    ::close(fd);
    return out;
  }
  // The size is a hint: a file that grows meanwhile is read to its end, within the limit.
  out.bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t have = 0;
  while (true) {
    if (have == out.bytes.size()) {
      // The buffer is full at the limit, so one byte is probed outside it: with a limit of 100, a
      // 100-byte file passes and a 101st byte is an error.
      if (out.bytes.size() >= max_bytes) {
        unsigned char probe = 0;
        const ssize_t extra = ::read(fd, &probe, 1);
        if (extra > 0) out.error = "too large: more than " + std::to_string(max_bytes) + " bytes";
        else if (extra < 0) out.error = std::strerror(errno);
        break;
      }
      // Needed even when the size was right, since only a read of 0 bytes shows the end: 10,000
      // bytes grow to 20,000 and are trimmed afterwards. The 4096 floor lets an empty buffer grow.
      const std::uintmax_t grown = std::min<std::uintmax_t>(max_bytes, std::max<std::size_t>(4096, out.bytes.size() * 2));
      out.bytes.resize(static_cast<std::size_t>(grown));
    }
    const ssize_t n = ::read(fd, out.bytes.data() + have, out.bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.error = std::strerror(errno);
      break;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (out.ok()) out.bytes.resize(have);
  else out.bytes = {};
  return out;
}

}  // namespace

FileRead<std::string> read_text_file(const std::filesystem::path& file, std::uintmax_t max_bytes) {
  return read_whole<std::string>(file, max_bytes);
}

FileRead<std::vector<unsigned char>> read_binary_file(const std::filesystem::path& file, std::uintmax_t max_bytes) {
  return read_whole<std::vector<unsigned char>>(file, max_bytes);
}

}  // namespace engine
