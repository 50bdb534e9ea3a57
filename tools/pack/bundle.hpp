#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tobarin::pack {

struct BundleEntry {
  std::string name;              // path inside the package
  std::filesystem::path source;  // file to store
};

// Writes a package zip (entries in the given order, fixed time stamps, media stored,
// text deflated). Unsafe entry names are refused; the file is replaced atomically.
void write_bundle(const std::filesystem::path& out, const std::vector<BundleEntry>& entries);

}  // namespace tobarin::pack
