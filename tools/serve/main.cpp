// tobarin-serve: the app service and the content server on 127.0.0.1, with faults on request.
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/serve/server.hpp"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void on_signal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const auto& a : args)
    if (a == "--help") {
      std::fputs(tobarin::serve::serve_usage().c_str(), stdout);
      return 0;
    }
  tobarin::serve::ServeOptions options;
  try {
    options = tobarin::serve::parse_serve_args(args);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "tobarin-serve: %s\n", e.what());
    return 2;
  }
  std::signal(SIGINT, on_signal);
  std::signal(SIGTERM, on_signal);
  std::signal(SIGPIPE, SIG_IGN);
  tobarin::serve::ContentServer server(options);
  try {
    server.start();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tobarin-serve: %s\n", e.what());
    return 1;
  }
  // The first line of stdout is the address, so scripts can read the chosen port.
  std::printf("%s\n", server.url().c_str());
  std::fflush(stdout);
  while (!g_stop) pause();
  server.stop();
  return 0;
}
