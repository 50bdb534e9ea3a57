#pragma once
// An in-process HTTP server on 127.0.0.1 for tests, with fault routes:
//   /fault/status/<n>   answers status n with a short body
//   /fault/loop         redirects to itself
//   /fault/ftp          redirects to an ftp address
//   /fault/huge?bytes=N a body of N bytes ('x'), with its length announced
//   /fault/stall        sends the headers and then nothing until the server stops
//   /fault/mute         accepts the request and never starts the reply
//   /echo               answers with the request's method, content type and body
// Every request is recorded (path with query, and body).
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

struct RecordedRequest {
  std::string method;
  std::string target;  // path and query as sent
  std::string body;
};

class LoopbackServer {
 public:
  explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes = {}) {
    server_.set_tcp_nodelay(true);  // small replies are not held back waiting for acknowledgements
    add_fault_routes();
    if (routes) routes(server_);
    // Recorded before the reply's bytes go out: a client that has its answer must find its
    // request in the list (the logger runs only after the reply was written).
    server_.set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) { record(req); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    release();
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return base() + path; }

  std::vector<RecordedRequest> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // Lets stalled and mute replies end.
  void release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    cv_.notify_all();
  }

 private:
  void record(const httplib::Request& req) {
    std::string target = req.path;
    if (!req.params.empty()) {
      target += '?';
      bool first = true;
      for (const auto& [k, v] : req.params) {
        if (!first) target += '&';
        first = false;
        target += k + "=" + v;
      }
    }
    std::lock_guard lock(mutex_);
    requests_.push_back({req.method, target, req.body});
  }
  void wait_released() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return released_; });
  }
  void add_fault_routes() {
    server_.Get(R"(/fault/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("fault", "text/plain");
    });
    server_.Get("/fault/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/fault/loop"); });
    server_.Get("/fault/ftp", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/file.txt");
    });
    server_.Get("/fault/huge", [](const httplib::Request& req, httplib::Response& res) {
      const std::size_t bytes = std::stoull(req.get_param_value("bytes"));
      res.set_content_provider(bytes, "application/octet-stream",
                               [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 (void)offset;
                                 std::string chunk(std::min<std::size_t>(length, 64 * 1024), 'x');
                                 return sink.write(chunk.data(), chunk.size());
                               });
    });
    server_.Get("/fault/stall", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
        wait_released();
        sink.done();
        return true;
      });
    });
    server_.Get("/fault/mute", [this](const httplib::Request&, httplib::Response& res) {
      wait_released();
      res.status = 503;
    });
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.method + "\n" + req.get_header_value("Content-Type") + "\n" + req.body, "text/plain");
    };
    server_.Get("/echo", echo);
    server_.Post("/echo", echo);
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
  std::vector<RecordedRequest> requests_;
};

// A TCP port that completes connections (listen backlog) but never reads or answers.
class SilentListener {
 public:
  SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentListener() { ::close(fd_); }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A loopback port with nothing listening on it: bound but not listening, so connections are
// refused and no other program can take the port while the object lives.
class ClosedPort {
 public:
  ClosedPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~ClosedPort() { ::close(fd_); }
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace test_support
