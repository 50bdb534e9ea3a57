#pragma once
// An Xvfb of the benchmark's own when there is no display (DISPLAY set for its children and
// for SDL in this process); ended with the benchmark.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class OwnDisplay {
 public:
  explicit OwnDisplay(const char* screen = "2560x1440x24") {
    if (std::getenv("DISPLAY")) return;
    int fds[2];
    if (::pipe(fds) != 0) return;
    xvfb_ = ::fork();
    if (xvfb_ == 0) {
      const std::string fd = std::to_string(fds[1]);
      ::close(fds[0]);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    char buf[16] = {};
    const ssize_t n = ::read(fds[0], buf, sizeof buf - 1);
    ::close(fds[0]);
    if (n > 0) ::setenv("DISPLAY", (":" + std::string(buf, static_cast<std::size_t>(n) - 1)).c_str(), 1);
  }
  ~OwnDisplay() {
    if (xvfb_ > 0) {
      ::kill(xvfb_, SIGTERM);
      ::waitpid(xvfb_, nullptr, 0);
    }
  }
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;

 private:
  pid_t xvfb_ = 0;
};
