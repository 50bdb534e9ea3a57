/*
 * Uses one file both as a lock and as a bell: flock marks the folder as taken, and a changed
 * modification time means that another start wants the window shown. The second start can write
 * without holding the lock because flock is only advisory.
 */
#include "app/single_instance.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace app {

DataFolderLock::DataFolderLock(const std::string& data_dir) {
  std::error_code ec;
  std::filesystem::create_directories(data_dir, ec);
  file_ = (std::filesystem::path(data_dir) / "tobarin.lock").string();
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // errno is read before close can overwrite it. Failures other than a held lock leave taken_
    // false, so the program runs unguarded.
    taken_ = errno == EWOULDBLOCK;
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ >= 0) show_asked();  // what is there now is no request
}

namespace {

long long change_time(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return 0;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

}  // namespace

void DataFolderLock::ask_holder_to_show() const {
  const int fd = ::open(file_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return;
  const char request[] = "show\n";
  [[maybe_unused]] const auto written = ::write(fd, request, sizeof request - 1);
  ::close(fd);
}

bool DataFolderLock::show_asked() {
  if (fd_ < 0) return false;
  const long long now = change_time(fd_);
  // Tests for a difference, not a later time, so a clock set back is noticed too. Several requests
  // between two calls count as one.
  const bool asked = now != seen_change_;
  seen_change_ = now;
  return asked;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace app
