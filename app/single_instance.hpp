#pragma once
// One copy of the program per data folder: a lock on "<data>/tobarin.lock" held while it runs
// (the system lets it go when the process ends, however it ends).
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

 private:
  int fd_ = -1;
  bool taken_ = false;
};

}  // namespace app
