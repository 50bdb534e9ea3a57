#pragma once
// engine/net: HTTP client on a worker thread, results delivered on the main thread.
// Depends on engine/core; libcurl stays inside it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.hpp"

namespace engine {
class Runtime;
}

namespace engine::net {

struct Settings {
  double connect_timeout = 10;            // seconds to establish the connection
  long stall_timeout = 30;                // whole seconds below stall_min_speed end the request
  long stall_min_speed = 1;               // bytes per second
  std::size_t max_text_bytes = 32u << 20;  // cap on replies kept in memory
  long max_redirects = 5;
  std::string user_agent = "tobarin";
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

// How a download treats its file.
struct DownloadOptions {
  // A transfer cut off keeps "<file>.part" with the server's validator (ETag, else
  // Last-Modified) in "<file>.part.resume"; the next download of the same address asks for
  // the rest (Range, guarded by If-Range). A 200 instead of 206 starts the file over.
  bool resumable = false;
  // Computes the body's SHA-256 while it streams in (the kept part included).
  bool sha256 = false;
};

// A download the network worker starts by itself once a request has come back.
struct FollowUp {
  std::string url;
  std::filesystem::path file;
  DownloadOptions options;
};
// Runs on the network worker the moment a request has come back from the server (any HTTP
// status; not after a transport error or a cancel), with its status and body, before the
// main thread sees it. The downloads it returns start there at once, each behind the one
// before. It must not touch what the main thread owns.
using FollowUps = std::function<std::vector<FollowUp>(long status, const std::string& body)>;

namespace detail {
struct Transfer;
struct TransferRequest;
struct TransferResult;
}

// One HTTP request. Everything here is seen on the main thread and changes only in
// Client::poll (once per frame), so a routine can co_await it.
class Request : public AsyncOperation {
 public:
  Request() = default;
  bool is_done() const override { return done_; }
  // Share of the expected body received (0 while the size is unknown).
  float progress() const override;

  const std::string& url() const { return url_; }
  // Empty when the request succeeded (transport finished and status below 400).
  const std::string& error() const { return error_; }
  bool failed() const { return done_ && !error_.empty(); }
  long status() const { return status_; }
  // The body (empty for file downloads).
  const std::string& text() const { return body_; }
  std::span<const unsigned char> bytes() const {
    return {reinterpret_cast<const unsigned char*>(body_.data()), body_.size()};
  }
  std::uint64_t bytes_received() const { return received_; }
  // Size announced by the server, -1 while unknown.
  std::int64_t bytes_expected() const { return expected_; }
  // Where a download writes its body (empty for in-memory requests).
  const std::filesystem::path& file() const { return file_; }
  // Bytes of a kept part that this download continued (0: it fetched the whole file).
  std::uint64_t resumed_from() const { return resumed_from_; }
  // The file's SHA-256 in lower-case hex once it has arrived (DownloadOptions::sha256).
  const std::string& sha256() const { return sha256_; }
  const DownloadOptions& options() const { return options_; }
  // The downloads its FollowUps started, in order (seen once the request is done).
  const std::vector<std::shared_ptr<Request>>& follow_ups() const { return follow_ups_; }

  // Ends the transfer and those its follow-ups started; it completes with the error
  // "cancelled" at the next poll.
  void cancel();

 private:
  friend class Client;
  std::shared_ptr<detail::Transfer> transfer_;
  std::string url_;
  std::filesystem::path file_;
  bool done_ = false;
  std::string error_;
  long status_ = 0;
  std::string body_;
  std::uint64_t received_ = 0;
  std::int64_t expected_ = -1;
  std::uint64_t resumed_from_ = 0;
  std::string sha256_;
  DownloadOptions options_;
  std::vector<std::shared_ptr<Request>> follow_ups_;
};

// HTTP(S) client: transfers run on one worker thread (libcurl); results and progress
// reach the Request objects in poll(), on the caller's thread.
// Only http and https are accepted (also for redirects); TLS peers are always verified.
class Client {
 public:
  explicit Client(Settings settings = {});
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  std::shared_ptr<Request> get(std::string url);
  // A GET whose reply may start downloads on the worker before the main thread sees it.
  std::shared_ptr<Request> get(std::string url, FollowUps follow_ups);
  // application/x-www-form-urlencoded, fields in the given order.
  std::shared_ptr<Request> post_form(std::string url, const FormFields& fields);
  // Streams the body into `file` (through "<file>.part", renamed on success; on failure
  // the previous file is left as it was). No size cap. With `after` (a request still in
  // flight), the transfer starts the moment that one has ended well, on the worker; when it
  // fails, this one fails too ("the transfer before it failed").
  std::shared_ptr<Request> download(std::string url, std::filesystem::path file, const Request* after = nullptr,
                                    DownloadOptions options = {});

  // Publishes progress and finished results. Call once per frame.
  void poll();
  // Requests not yet seen as done.
  std::size_t in_flight() const { return active_.size(); }

  const Settings& settings() const { return settings_; }
  // Applies to requests started afterwards.
  void set_settings(Settings settings) { settings_ = std::move(settings); }

 private:
  struct Worker;
  std::shared_ptr<Request> submit(std::string url, std::string post_body, bool is_post, std::filesystem::path file,
                                  std::shared_ptr<detail::Transfer> after = nullptr, DownloadOptions options = {},
                                  FollowUps follow_ups = {});
  // Hands a transfer to the platform (the worker thread, the browser).
  void start(const std::shared_ptr<detail::Transfer>& transfer);
  // Takes what the worker published for `r`; true once it has finished.
  static bool collect(Request& r, std::vector<std::shared_ptr<Request>>& started);
  // The request a follow-up transfer (`ask` is its request part) is seen through.
  static std::shared_ptr<Request> follow_up_request(std::shared_ptr<detail::Transfer> transfer,
                                                    const detail::TransferRequest& ask);
  // Moves a finished transfer's outcome into `r`; complete() marks it done after its follow-ups.
  static void take_result(Request& r, detail::TransferResult& result);
  static void complete(Request& r);

  Settings settings_;
  std::unique_ptr<Worker> worker_;
  std::vector<std::shared_ptr<Request>> active_;
};

// Text for URL-encoded forms and queries (RFC 3986 unreserved characters kept).
std::string url_encode(std::string_view text);
// Builds "k1=v1&k2=v2".
std::string encode_form(const FormFields& fields);
// "http" or "https" scheme (case-insensitive) with something after "://".
bool is_http_url(std::string_view url);

// The module: one client for the app, polled at the start of every frame.
void start(Runtime& runtime, Settings settings = {});
void stop();
bool started();
Client& client();
// True while any request of the module's client is in flight.
bool transfers_in_flight();

}  // namespace engine::net
