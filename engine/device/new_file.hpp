#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine::device {

struct NewFile {
  bool ok = false;
  std::filesystem::path path;  // where the file now is (ok)
  std::string error;           // why it is not there (not ok)
};

// Writes `bytes` as a new file in `folder` without ever replacing one: the data goes to a
// hidden temporary name in the same folder, is synced, and is then linked under `name`, or
// "stem (2).ext", "stem (3).ext", ... when that is taken. A crash leaves at most the
// temporary file, never a partial file under a real name; on failure nothing is left.
NewFile write_new_file(const std::filesystem::path& folder, const std::string& name,
                       const std::vector<unsigned char>& bytes);

// Removes the temporary files write_new_file left in `folder` when its process was killed
// mid-write (those whose writer is no longer running); other files are never touched.
// Returns how many went.
int remove_stale_parts(const std::filesystem::path& folder);

// "stem (n).ext" for n > 1, `name` itself for n = 1.
std::string numbered_name(const std::string& name, int n);

}  // namespace engine::device
