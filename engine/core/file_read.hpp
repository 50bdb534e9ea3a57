#pragma once
// Whole-file reads with errors as values: an unreadable file (a folder of that name, an I/O
// error, a file larger than the caller allows) is an answer, never an exception.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace engine {

inline constexpr std::uintmax_t kAnyFileSize = std::numeric_limits<std::uintmax_t>::max();

template <class Bytes>
struct FileRead {
  Bytes bytes;        // the whole file when ok()
  std::string error;  // why not ("is a folder", "too large: ...", the system's reason)
  bool missing = false;  // there is no such file
  bool ok() const { return error.empty(); }
};

// The file's bytes; files larger than `max_bytes` are refused before anything is read.
FileRead<std::string> read_text_file(const std::filesystem::path& file, std::uintmax_t max_bytes = kAnyFileSize);
FileRead<std::vector<unsigned char>> read_binary_file(const std::filesystem::path& file,
                                                      std::uintmax_t max_bytes = kAnyFileSize);

}  // namespace engine
