/*
 * Forks and executes a program, then lets the caller talk with it a line at a time: write_line
 * sends a request, read_line blocks until a full line or the end of output. A caller finishes with
 * wait() to get the exit status; otherwise the destructor terminates and reaps the child. pid_
 * tells the two apart, being -1 once nothing is left to reap.
 */
#pragma once
// A child process with its standard input and output on pipes (stderr to a file).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const std::string& stderr_file) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      // When the file cannot be opened the child keeps the parent's stderr.
      const int err = ::open(stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err >= 0) ::dup2(err, 2);
      ::close(in[1]);
      ::close(out[0]);
      // execv takes a null-terminated array of pointers and does not search PATH, so argv[0] must
      // be a path to the program.
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = ::fdopen(in[1], "w");
    from_ = ::fdopen(out[0], "r");
  }
  ~ChildProcess() {
    if (to_) std::fclose(to_);
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (from_) std::fclose(from_);
  }
  // Two owners would close the same streams and signal the same process twice.
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void write_line(const std::string& line) {
    std::fputs((line + "\n").c_str(), to_);
    // Without the flush the request could stay in the buffer while both sides wait for each other.
    std::fflush(to_);
  }
  // One line of output without its end; empty at end of output.
  std::string read_line() {
    std::string line;
    int c;
    while ((c = std::fgetc(from_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    return line;
  }
  pid_t pid() const { return pid_; }
  // Waits for the process to end; its exit status.
  int wait() {
    // Closing the input gives a child that reads to the end of its input the signal to finish; it
    // must come before waitpid.
    if (to_) {
      std::fclose(to_);
      to_ = nullptr;
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Keeps the destructor from signalling a process id that the system may have given to another
    // process.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};
