#pragma once
#include <filesystem>

namespace engine::device {

// Moves `from` to `to` unless `to` exists. 0, EEXIST or another errno.
int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace engine::device
