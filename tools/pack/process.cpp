/*
 * Starts outside programs for the packer and runs queued jobs on several threads. The three public
 * run functions share one helper, which spawns the program, waits for it, reads its output back
 * from temporary files and throws if it failed. JobPool turns exceptions from its jobs into a list
 * of texts, so one failed job does not stop the others.
 */
#include "tools/pack/process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tobarin::pack {
namespace {

std::string read_all(int fd) {
  std::string out;
  char buf[4096];
  // The child wrote through a duplicate of this descriptor, which shares its file offset, so
  // reading has to go back to the start first.
  lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  return out;
}

int temp_file() {
  char name[] = "/tmp/tobarin-pack-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) throw std::runtime_error("run_program: no temporary file");
  // The name goes at once; the data lives until the last descriptor closes, so nothing is left in
  // /tmp even after a crash.
  unlink(name);
  return fd;
}

enum class Keep { nothing, stdout_only, log };

// Runs argv with its stderr (and stdout unless it is kept apart) in a log for the error text;
// returns what `keep` asks for.
std::string run(const std::vector<std::string>& argv, Keep keep) {
  const bool keep_stdout = keep == Keep::stdout_only;
  if (argv.empty()) throw std::runtime_error("run_program: no program");
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // Files rather than pipes: a child with much to say cannot block on a full pipe while the parent
  // is still waiting for it to end.
  const int log_fd = temp_file();
  const int out_fd = keep_stdout ? temp_file() : log_fd;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  posix_spawn_file_actions_adddup2(&actions, log_fd, 2);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  auto close_files = [&] {
    close(log_fd);
    if (out_fd != log_fd) close(out_fd);
  };
  if (rc != 0) {
    close_files();
    throw std::runtime_error(argv[0] + ": cannot start (is it installed?)");
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  std::string output = read_all(log_fd);
  std::string kept = keep_stdout ? read_all(out_fd) : std::string();
  close_files();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string cmd;
    for (const auto& a : argv) cmd += (cmd.empty() ? "" : " ") + a;
    // The end of a long log is kept, as a program's last lines usually say why it stopped.
    if (output.size() > 2000) output = output.substr(output.size() - 2000);
    throw std::runtime_error(cmd + " failed:\n" + output);
  }
  return keep == Keep::log ? output : kept;
}

}  // namespace

std::vector<std::string> sox_command() { return {"sox", "-R"}; }

void run_program(const std::vector<std::string>& argv) { run(argv, Keep::nothing); }

std::string program_output(const std::vector<std::string>& argv) { return run(argv, Keep::stdout_only); }

std::string program_log(const std::vector<std::string>& argv) { return run(argv, Keep::log); }

std::vector<std::string> JobPool::run() {
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::vector<std::string> errors;
  auto worker = [&] {
    // fetch_add hands each index to one worker, so no job runs twice. Errors are listed in the
    // order jobs fail, not the order they were added.
    for (std::size_t i; (i = next.fetch_add(1)) < jobs_.size();) {
      try {
        jobs_[i]();
      } catch (const std::exception& e) {
        std::lock_guard lock(mutex);
        errors.emplace_back(e.what());
      }
    }
  };
  std::vector<std::thread> threads;
  // The calling thread works too, hence the start at 1: 4 threads and 10 jobs start 3 threads, a
  // single job none.
  for (unsigned t = 1; t < threads_ && t < jobs_.size(); ++t) threads.emplace_back(worker);
  worker();
  for (auto& t : threads) t.join();
  jobs_.clear();
  return errors;
}

}  // namespace tobarin::pack
