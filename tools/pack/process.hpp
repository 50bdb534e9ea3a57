#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace tobarin::pack {

// Runs a program (found on PATH) without a shell; its output is kept for the error text.
// Throws std::runtime_error naming the program when it cannot start or exits non-zero.
void run_program(const std::vector<std::string>& argv);
// The same, returning what the program wrote to stdout (stderr goes to the error text only).
std::string program_output(const std::vector<std::string>& argv);
// The same, returning what the program wrote to stdout and stderr together (ffmpeg's reports).
std::string program_log(const std::vector<std::string>& argv);

// sox and its global options: -R takes its random numbers (the dither, the Ogg stream's serial
// number) from a fixed seed, so the same sources make the same bytes on every run.
std::vector<std::string> sox_command();

// Runs jobs on a few threads; wait() rethrows the first failure after all have ended.
class JobPool {
 public:
  explicit JobPool(unsigned threads) : threads_(threads == 0 ? 1 : threads) {}
  void add(std::function<void()> job) { jobs_.push_back(std::move(job)); }
  // Returns the error texts of failed jobs (empty when all succeeded).
  std::vector<std::string> run();

 private:
  unsigned threads_;
  std::vector<std::function<void()>> jobs_;
};

}  // namespace tobarin::pack
