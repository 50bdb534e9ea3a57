#pragma once
#include <filesystem>
#include <string>

namespace content {

// A package folder that is only ever replaced whole. A new copy is put together in
// "<folder>.staging" beside it; replace() swaps it in through "<folder>.previous", so the
// installed copy stays complete until the new one is. Files in transfer live under short
// names in "<folder>.download" until they are whole (a listed name may be as long as the
// file system allows, with no room for a suffix).
class StagedFolder {
 public:
  explicit StagedFolder(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }
  const std::filesystem::path& staging() const { return staging_; }
  const std::filesystem::path& previous() const { return previous_; }
  const std::filesystem::path& downloads() const { return downloads_; }
  // The transfer file of listed file number `index`.
  std::filesystem::path download_file(std::size_t index) const;

  // Puts right what an interrupted run left: a replacement cut short between its two
  // renames is undone (or finished), a leftover staging folder is removed (transfers cut
  // off stay, to be continued), a file or link where the transfer folder belongs is removed.
  // Logs each step.
  void recover() const;
  // A fresh, empty staging folder and a transfer folder, emptied too unless
  // `keep_transfers` (parts cut off are continued). Throws std::filesystem::filesystem_error.
  void begin(bool keep_transfers = false) const;
  // Moves the staged copy into place; the old copy waits in previous() until
  // drop_previous(). Throws std::filesystem::filesystem_error (the installed copy is then
  // back in place).
  void replace() const;
  void drop_previous() const;
  // Removes the staging folder and, unless `keep_transfers`, the transfer folder; with it,
  // only the parts cut off stay there (nothing thrown).
  void discard(bool keep_transfers = false) const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path staging_;
  std::filesystem::path previous_;
  std::filesystem::path downloads_;

  void remove_whole_transfers() const;
};

}  // namespace content
