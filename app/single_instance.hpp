#pragma once
// One copy of the program per data folder: a lock on "<data>/tobarin.lock" held while it runs
// (the system lets it go when the process ends, however it ends). A second start asks the
// first to show its window through the same file.
#include <string>

namespace app {

class DataFolderLock {
 public:
  // Takes the lock of `data_dir` (made when missing). A folder where no lock file can be made
  // is not guarded.
  explicit DataFolderLock(const std::string& data_dir);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Another process holds the folder's lock.
  bool taken_by_another() const { return taken_; }
  // For a start that found the lock taken: asks the copy that holds it to show its window
  // (a write to the lock file, which that copy watches).
  void ask_holder_to_show() const;
  // For the holder: whether a later start asked since the last call.
  bool show_asked();

 private:
  std::string file_;
  int fd_ = -1;
  bool taken_ = false;
  long long seen_change_ = 0;  // the lock file's last change time seen, in nanoseconds
};

}  // namespace app
