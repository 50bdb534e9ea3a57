#pragma once
// What the net tests do with a client: poll it as the frame loop does, read what arrived.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/http.hpp"

namespace test_support {

// Polls like the frame loop does until the request is done (guarded against hangs).
inline void finish(engine::net::Client& client, const std::shared_ptr<engine::net::Request>& request) {
  for (int i = 0; i < 60 * 200 && !request->is_done(); ++i) {
    client.poll();
    if (!request->is_done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(request->is_done()) << "request did not end: " << request->url();
}

inline engine::net::Settings quick_settings() {
  engine::net::Settings s;
  s.connect_timeout = 2;
  s.stall_timeout = 1;
  s.max_text_bytes = 1000;
  s.max_redirects = 3;
  return s;
}

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace test_support
