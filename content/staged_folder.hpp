#pragma once
#include <filesystem>
#include <string>

namespace content {

// A package folder that is only ever replaced whole. A new copy is put together in
// "<folder>.staging" beside it; replace() swaps it in through "<folder>.previous", so the
// installed copy stays complete until the new one is.
class StagedFolder {
 public:
  explicit StagedFolder(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }
  const std::filesystem::path& staging() const { return staging_; }
  const std::filesystem::path& previous() const { return previous_; }

  // Puts right what an interrupted run left: a replacement cut short between its two
  // renames is undone (or finished), a leftover staging folder is removed. Logs each step.
  void recover() const;
  // A fresh, empty staging folder. Throws std::filesystem::filesystem_error.
  void begin() const;
  // Moves the staged copy into place; the old copy waits in previous() until
  // drop_previous(). Throws std::filesystem::filesystem_error (the installed copy is then
  // back in place).
  void replace() const;
  void drop_previous() const;
  // Removes the staging folder (nothing thrown).
  void discard() const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path staging_;
  std::filesystem::path previous_;
};

}  // namespace content
