// tobarin-serve: the app service and the content server on 127.0.0.1, with faults on request.
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <pthread.h>
#include <signal.h>

#include "tools/serve/server.hpp"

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
  // Block the stop signals before any thread starts, so the main thread alone waits for them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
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
  int received = 0;
  sigwait(&stop_signals, &received);
  server.stop();
  return 0;
}
