#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine::store {

// Writes `size` bytes to a file opened with O_WRONLY | O_CREAT | O_CLOEXEC | `extra_flags`
// (O_TRUNC, O_EXCL, ...), fsyncs and closes it. On failure `error` holds the cause.
bool write_synced(const std::filesystem::path& path, const void* data, std::size_t size, int extra_flags,
                  std::string& error);

}  // namespace engine::store
