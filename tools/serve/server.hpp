#pragma once
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace tobarin::serve {

// A fault applied to requests whose path starts with `prefix`.
//   status      answer with status `value`
//   delay       wait `value` ms before answering
//   rate        send at most `value` bytes per second
//   drop_after  announce the whole length, cut the connection after `value` bytes of
//               each reply's body (a range reply counts from its first byte)
//   stall       send nothing until the server stops
//   cut_unsized announce no length, send `value` bytes and close (looks complete)
//   short_length announce `value` bytes as the whole length and send just those
//   portal      answer 200 with a Wi-Fi login page, whatever was asked
struct Fault {
  enum class Kind { status, delay, rate, drop_after, stall, cut_unsized, short_length, portal };
  Kind kind;
  std::string prefix;
  long long value = 0;  // status code, milliseconds, bytes per second or bytes
};

struct ServeOptions {
  std::filesystem::path root;  // service/<appid>/{version,list_cdn,list}.json and content/...
  int port = 0;                // 0: any free port
  std::string base_url;        // replaces "{{base}}" in replies; default http://127.0.0.1:<port>
  std::filesystem::path log_file;  // access log; empty: stderr
  bool quiet = false;              // no access log at all
  std::filesystem::path tls_cert, tls_key;
  std::vector<Fault> faults;
};

// Parses the command line (without the program name); throws std::invalid_argument with a
// one-line message on a bad argument.
ServeOptions parse_serve_args(const std::vector<std::string>& args);
std::string serve_usage();

// The app service and content server on 127.0.0.1.
//   GET /service/version.aspx?appid=N   → root/service/N/version.json
//   GET /service/list_cdn.aspx?appid=N  → root/service/N/list_cdn.json
//   GET /service/list.aspx?appid=N      → root/service/N/list.json
//   GET /content/<path>                 → root/content/<path>, streamed, with ETag and
//                                         Last-Modified; Range answered (206) unless an
//                                         If-Range names another version of the file
class ContentServer {
 public:
  explicit ContentServer(ServeOptions options);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Binds and starts answering on a thread; returns the port. Throws std::runtime_error.
  int start();
  void stop();
  int port() const { return port_; }
  std::string url() const;
  // Body bytes sent so far for each reply to `path` (e.g. "/content/05/x.bundle"), in order.
  std::vector<std::size_t> bytes_sent(const std::string& path) const;

 private:
  void install_routes();
  void log_line(const std::string& line);
  const Fault* fault_for(const std::string& path, Fault::Kind kind) const;
  bool wait_ms(long long ms) const;  // false when stopping

  ServeOptions options_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> listen_ended_{false};
  int port_ = 0;
  std::shared_ptr<std::atomic<std::size_t>> reply_counter(const std::string& path);

  std::mutex log_mutex_;
  mutable std::mutex sent_mutex_;
  std::map<std::string, std::vector<std::shared_ptr<std::atomic<std::size_t>>>> sent_;
  std::FILE* log_ = nullptr;
};

}  // namespace tobarin::serve
