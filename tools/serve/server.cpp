#include "tools/serve/server.hpp"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "engine/core/resources.hpp"

namespace tobarin::serve {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

long long parse_number(const std::string& text, const std::string& flag) {
  try {
    // stoll stops at the first character it can't use, so the count of characters read must equal
    // the length: "80x" reads 2 of 3 and is refused.
    std::size_t used = 0;
    const long long v = std::stoll(text, &used);
    if (used != text.size() || v < 0) throw std::invalid_argument(text);
    return v;
  } catch (const std::exception&) {
    throw std::invalid_argument(flag + ": \"" + text + "\" is not a non-negative number");
  }
}

// "PREFIX=VALUE"
Fault parse_fault(Fault::Kind kind, const std::string& flag, const std::string& arg) {
  // Splits at the last '=', so a prefix may itself contain one: "/a=b=5" gives prefix "/a=b" and
  // value 5.
  const auto eq = arg.rfind('=');
  if (eq == std::string::npos || eq == 0 || arg[0] != '/')
    throw std::invalid_argument(flag + " wants /PATH-PREFIX=VALUE, got \"" + arg + "\"");
  Fault f{kind, arg.substr(0, eq), parse_number(arg.substr(eq + 1), flag)};
  if (kind == Fault::Kind::status && (f.value < 100 || f.value > 599))
    throw std::invalid_argument(flag + ": status must be 100..599");
  // Zero is refused because the reply code takes a rate of 0 as no limit, so the fault would have
  // no effect.
  if (kind == Fault::Kind::rate && f.value == 0) throw std::invalid_argument(flag + ": rate must be positive");
  return f;
}

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counted before they go out: a client holding the bytes always finds them counted.
bool send(httplib::DataSink& sink, const char* data, std::size_t n, std::atomic<std::size_t>& sent) {
  sent += n;
  return sink.write(data, n);
}

// A strong validator of a file's content as served: its size and modification time.
std::string etag_of(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  const auto stamp = fs::last_write_time(file, ec).time_since_epoch().count();
  char text[64];
  std::snprintf(text, sizeof text, "\"%llx-%llx\"", static_cast<unsigned long long>(size),
                static_cast<unsigned long long>(stamp));
  return text;
}

std::string http_date_of(const fs::path& file) {
  std::error_code ec;
  const auto written = fs::last_write_time(file, ec);
  // File times have their own clock, possibly with another epoch, so they are converted to system
  // time first. The text keeps whole seconds, which is coarser than the stamp in the ETag.
  const std::time_t t = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(fs::file_time_type::clock::to_sys(written)));
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
  return text;
}

// A reply body: a text, or a file read piece by piece as it is sent (big packages never sit
// in memory whole).
struct Body {
  std::string text;
  fs::path file;
  std::size_t size = 0;
  std::ifstream in;
  std::vector<char> buffer;

  static std::shared_ptr<Body> of_text(std::string text) {
    auto b = std::make_shared<Body>();
    b->size = text.size();
    b->text = std::move(text);
    return b;
  }
  // Opens the file and fixes its size once; nullptr means it couldn't be opened or measured. Each
  // reply has its own Body, so parallel requests don't share a read position or a buffer.
  static std::shared_ptr<Body> of_file(const fs::path& file) {
    auto b = std::make_shared<Body>();
    b->in.open(file, std::ios::binary);
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (!b->in || ec) return nullptr;
    b->file = file;
    b->size = static_cast<std::size_t>(size);
    return b;
  }
  // The bytes [offset, offset + n), or nullptr when the file cannot be read.
  const char* piece(std::size_t offset, std::size_t n) {
    // An empty file path marks a text body. For a file the result points into buffer and holds
    // until the next call, and a short read gives nullptr rather than part of the bytes, for
    // example when the file has shrunk since it was opened.
    if (file.empty()) return offset + n <= text.size() ? text.data() + offset : nullptr;
    buffer.resize(n);
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(buffer.data(), static_cast<std::streamsize>(n));
    return in.gcount() == static_cast<std::streamsize>(n) ? buffer.data() : nullptr;
  }
};

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  // The search goes on after the inserted text, so a replacement that contains the pattern isn't
  // replaced again. The pattern must not be empty, or it would be found again without end.
  for (std::size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size()) text.replace(pos, from.size(), to);
}

std::string content_type_of(const fs::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".json") return "application/json; charset=utf-8";
  if (ext == ".txt") return "text/plain; charset=utf-8";
  if (ext == ".png") return "image/png";
  if (ext == ".mp4") return "video/mp4";
  if (ext == ".ogg") return "audio/ogg";
  return "application/octet-stream";
}

// What a captive Wi-Fi portal answers to every address.
constexpr const char* kPortalPage =
    "<!DOCTYPE html>\n<html><head><title>Wi-Fi Login</title></head>\n"
    "<body><form method=\"post\" action=\"/login\">[Free Wi-Fi] <input name=\"user\"> = "
    "<button>Log in</button></form></body></html>\n";

// A "bytes=FIRST-..." range whose first byte lies at or beyond the end (other forms are left
// to the library).
bool unsatisfiable(const std::string& range, std::size_t size) {
  if (!range.starts_with("bytes=")) return false;
  const std::string byte_range = range.substr(6);
  if (byte_range.empty() || byte_range[0] == '-' || byte_range.find(',') != std::string::npos) return false;
  const auto dash = byte_range.find('-');
  if (dash == std::string::npos) return false;
  try {
    // Positions count from 0: for 500 bytes, "bytes=500-" is past the end and "bytes=499-" still
    // has one byte. A number that doesn't parse or fit throws and is left to the library.
    return std::stoull(byte_range.substr(0, dash)) >= size;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::string serve_usage() {
  return "usage: tobarin-serve --root DIR [--port N] [--base-url URL] [--log FILE] [--quiet]\n"
         "                     [--tls-cert PEM --tls-key PEM]\n"
         "                     [--fail /PREFIX=STATUS] [--delay /PREFIX=MS] [--rate /PREFIX=BYTES_PER_S]\n"
         "                     [--drop-after /PREFIX=BYTES] [--stall /PREFIX]\n"
         "                     [--cut-unsized /PREFIX=BYTES] [--short-length /PREFIX=BYTES] [--portal /PREFIX]\n";
}

ServeOptions parse_serve_args(const std::vector<std::string>& args) {
  ServeOptions o;
  bool have_root = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--quiet") {
      o.quiet = true;
      continue;
    }
    if (i + 1 >= args.size()) throw std::invalid_argument("missing value after " + a);
    const std::string& v = args[++i];
    if (a == "--root") {
      o.root = v;
      have_root = true;
    } else if (a == "--port") {
      o.port = static_cast<int>(parse_number(v, a));
      if (o.port > 65535) throw std::invalid_argument("--port: out of range");
    } else if (a == "--base-url") {
      o.base_url = v;
    } else if (a == "--log") {
      o.log_file = v;
    } else if (a == "--tls-cert") {
      o.tls_cert = v;
    } else if (a == "--tls-key") {
      o.tls_key = v;
    } else if (a == "--fail") {
      o.faults.push_back(parse_fault(Fault::Kind::status, a, v));
    } else if (a == "--delay") {
      o.faults.push_back(parse_fault(Fault::Kind::delay, a, v));
    } else if (a == "--rate") {
      o.faults.push_back(parse_fault(Fault::Kind::rate, a, v));
    } else if (a == "--drop-after") {
      o.faults.push_back(parse_fault(Fault::Kind::drop_after, a, v));
    } else if (a == "--cut-unsized") {
      o.faults.push_back(parse_fault(Fault::Kind::cut_unsized, a, v));
    } else if (a == "--short-length") {
      o.faults.push_back(parse_fault(Fault::Kind::short_length, a, v));
    } else if (a == "--stall" || a == "--portal") {
      if (v.empty() || v[0] != '/') throw std::invalid_argument(a + " wants /PATH-PREFIX");
      o.faults.push_back({a == "--stall" ? Fault::Kind::stall : Fault::Kind::portal, v, 0});
    } else {
      throw std::invalid_argument("unknown option " + a);
    }
  }
  if (!have_root) throw std::invalid_argument("--root is required");
  if (o.tls_cert.empty() != o.tls_key.empty()) throw std::invalid_argument("--tls-cert and --tls-key go together");
  return o;
}

ContentServer::ContentServer(ServeOptions options) : options_(std::move(options)) {}

ContentServer::~ContentServer() {
  // The listener must be stopped before the log closes, because handlers still write to it. stderr
  // is not this object's to close.
  stop();
  if (log_ && log_ != stderr) std::fclose(log_);
}

std::string ContentServer::url() const {
  return std::string(options_.tls_cert.empty() ? "http" : "https") + "://127.0.0.1:" + std::to_string(port_);
}

// The first match in command-line order wins, not the longest prefix: with --delay /a=100 before
// --delay /a/b=500, the path /a/b waits 100 ms. Prefixes are plain text, so /a also matches /abc.
// The pointer leads into options_.
const Fault* ContentServer::fault_for(const std::string& path, Fault::Kind kind) const {
  for (const auto& f : options_.faults)
    if (f.kind == kind && path.starts_with(f.prefix)) return &f;
  return nullptr;
}

// Sleeps in slices of at most 20 ms, so stop() is noticed soon even in a long wait. False means
// that the server is stopping and the caller should give up its reply.
bool ContentServer::wait_ms(long long ms) const {
  const auto until = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < until) {
    if (stopping_) return false;
    std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(20), until - Clock::now()));
  }
  return !stopping_;
}

// Each reply gets its own counter, also when the same path is asked for again. Map and sender
// share it, so it can be read while bytes are still going out.
std::shared_ptr<std::atomic<std::size_t>> ContentServer::reply_counter(const std::string& path) {
  auto counter = std::make_shared<std::atomic<std::size_t>>(0);
  std::lock_guard lock(sent_mutex_);
  sent_[path].push_back(counter);
  return counter;
}

std::vector<std::size_t> ContentServer::bytes_sent(const std::string& path) const {
  std::lock_guard lock(sent_mutex_);
  std::vector<std::size_t> out;
  if (auto it = sent_.find(path); it != sent_.end())
    for (const auto& c : it->second) out.push_back(c->load());
  return out;
}

void ContentServer::log_line(const std::string& line) {
  if (options_.quiet || !log_) return;
  std::lock_guard lock(log_mutex_);
  std::fprintf(log_, "%s\n", line.c_str());
  std::fflush(log_);
}

void ContentServer::install_routes() {
  // Answers a body (a text, or a file streamed in pieces) through the configured faults.
  auto respond = [this](const httplib::Request& req, httplib::Response& res, std::shared_ptr<Body> body,
                        const std::string& type) {
    const std::string& path = req.path;
    auto sent = reply_counter(path);
    // The faults are tried in a fixed order: a stall ends the matter, a delay is added to whatever
    // follows, and a status or an unsized cut replaces the normal reply. A stalled request is held
    // until the server stops.
    if (fault_for(path, Fault::Kind::stall)) {
      while (wait_ms(1000)) {
      }
      res.status = 503;
      return;
    }
    if (const Fault* d = fault_for(path, Fault::Kind::delay); d && !wait_ms(d->value)) return;
    if (const Fault* s = fault_for(path, Fault::Kind::status)) {
      res.status = static_cast<int>(s->value);
      res.set_content("injected failure\n", "text/plain");
      return;
    }
    if (const Fault* cut = fault_for(path, Fault::Kind::cut_unsized)) {
      // No length and "Connection: close": the client cannot tell the cut from the end.
      const std::size_t end = std::min(body->size, static_cast<std::size_t>(cut->value));
      // With a cut at 1000 and a body of 5000 the client gets 1000 bytes and a normal-looking end;
      // a cut beyond the body sends it whole. The lambda holds the body by shared pointer, because
      // it runs after this function has returned.
      res.set_content_provider(type, [body, end, sent](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= end) {
          sink.done();
          return true;
        }
        const std::size_t n = std::min<std::size_t>(end - offset, 256 * 1024);
        const char* data = body->piece(offset, n);
        return data && send(sink, data, n, *sent);
      });
      return;
    }
    // The announced length shrinks along with the body, so the short reply is consistent in
    // itself: 1000 of 5000 bytes arrive as a complete reply of 1000.
    std::size_t size = body->size;
    if (const Fault* shorter = fault_for(path, Fault::Kind::short_length))
      size = std::min(size, static_cast<std::size_t>(shorter->value));
    // req.ranges is empty when If-Range didn't match, and the Range header is then ignored even
    // though it is still there.
    if (const auto range = req.get_header_value("Range");
        !req.ranges.empty() && !range.empty() && unsatisfiable(range, size)) {
      res.status = 416;
      res.set_header("Content-Range", "bytes */" + std::to_string(size));
      return;
    }
    // A range may end past the last byte ("bytes=0-1048575" of a smaller file): it means up to
    // the last one. httplib would announce the range as asked and then run out of bytes.
    for (auto& [first, last] : const_cast<httplib::Request&>(req).ranges)
      if (last >= static_cast<ssize_t>(size)) last = static_cast<ssize_t>(size) - 1;
    const Fault* rate = fault_for(path, Fault::Kind::rate);
    const Fault* drop = fault_for(path, Fault::Kind::drop_after);
    if (!rate && !drop && body->file.empty() && size == body->size) {
      *sent += body->text.size();
      res.set_content(body->text, type);
      return;
    }
    const long long bytes_per_s = rate ? rate->value : 0;
    // Without a drop, size + 1 is a limit that done can't reach.
    const std::size_t drop_at = drop ? static_cast<std::size_t>(drop->value) : size + 1;
    auto started = std::make_shared<Clock::time_point>(Clock::now());
    auto first = std::make_shared<std::optional<std::size_t>>();  // where this reply's body starts (a range)
    res.set_content_provider(
        size, type,
        [this, body, bytes_per_s, drop_at, started, first, sent](std::size_t offset, std::size_t length,
                                                                 httplib::DataSink& sink) {
          // The offset counts within the whole file, so a reply to "bytes=1000-" starts at 1000.
          // Subtracting that start makes drop and rate count this reply's own bytes: with a drop
          // at 500, the resumed reply is cut at offset 1500.
          if (!*first) *first = offset;
          const std::size_t done = offset - **first;
          if (done >= drop_at) return false;  // cut the connection
          std::size_t n = std::min<std::size_t>(length, 256 * 1024);
          n = std::min(n, drop_at - done);
          if (bytes_per_s > 0) {
            // A piece holds a twentieth of a second's worth, and at least one byte for rates below
            // 20. At 1000 bytes per second pieces are 50 bytes, due 50 ms, 100 ms and so on after
            // the start; counting from the start keeps small delays from adding up.
            n = std::min<std::size_t>(n, static_cast<std::size_t>(std::max<long long>(1, bytes_per_s / 20)));
            // Send no faster than the rate allows since the first byte.
            const double due_s = static_cast<double>(done + n) / static_cast<double>(bytes_per_s);
            const auto due = *started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(due_s));
            const auto now = Clock::now();
            // The cast to milliseconds rounds down, so 1 is added to avoid sending early. Stopping
            // the server also breaks off the reply here.
            if (due > now && !wait_ms(std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count() + 1))
              return false;
          }
          const char* data = body->piece(offset, n);
          return data && send(sink, data, n, *sent);
        });
  };

  auto service = [this, respond](const char* file) {
    return [this, respond, file](const httplib::Request& req, httplib::Response& res) {
      const std::string id = req.get_param_value("appid");
      // The id becomes a folder name below, so only digits get through: "12" is accepted, "../12"
      // is answered with 400.
      if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) {
        res.status = 400;
        res.set_content("appid must be a number\n", "text/plain");
        return;
      }
      const fs::path reply = options_.root / "service" / id / file;
      std::error_code ec;
      if (!fs::is_regular_file(reply, ec)) {
        res.status = 404;
        res.set_content("unknown app id\n", "text/plain");
        return;
      }
      // Read anew for each request, so an edited file shows in the next answer.
      std::string text = read_file(reply);
      replace_all(text, "{{base}}", options_.base_url.empty() ? url() : options_.base_url);
      respond(req, res, Body::of_text(std::move(text)), "application/json; charset=utf-8");
    };
  };
  // This handler runs before routing, so a portal also answers addresses that have no route, and
  // the other faults and the byte counters don't apply to its replies.
  server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (!fault_for(req.path, Fault::Kind::portal)) return httplib::Server::HandlerResponse::Unhandled;
    res.status = 200;
    res.set_content(kPortalPage, "text/html; charset=utf-8");
    return httplib::Server::HandlerResponse::Handled;
  });

  server_->Get("/service/version.aspx", service("version.json"));
  server_->Get("/service/list_cdn.aspx", service("list_cdn.json"));
  server_->Get("/service/list.aspx", service("list.json"));

  server_->Get(R"(/content/(.+))", [this, respond](const httplib::Request& req, httplib::Response& res) {
    const std::string rel = req.matches[1];
    const fs::path file = options_.root / "content" / rel;
    std::error_code ec;
    if (!engine::is_safe_relative_path(rel) || !fs::is_regular_file(file, ec)) {
      res.status = 404;
      res.set_content("not found\n", "text/plain");
      return;
    }
    auto body = Body::of_file(file);
    if (!body) {
      res.status = 404;
      res.set_content("not found\n", "text/plain");
      return;
    }
    // Ranges are answered (206) while the validator the client holds is this file's;
    // after a change the whole file goes out again (200).
    const std::string etag = etag_of(file);
    const std::string modified = http_date_of(file);
    res.set_header("ETag", etag);
    res.set_header("Last-Modified", modified);
    res.set_header("Accept-Ranges", "bytes");
    const std::string if_range = req.get_header_value("If-Range");
    // Either validator is accepted, compared as whole text. Clearing the parsed ranges makes
    // respond send the complete file from byte 0, so the client doesn't join new bytes to an old
    // beginning.
    if (!if_range.empty() && if_range != etag && if_range != modified)
      const_cast<httplib::Request&>(req).ranges.clear();  // the server's own request object
    respond(req, res, body, content_type_of(file));
  });

  // Logged as the reply starts, before its bytes go out: whoever holds the answer finds its line.
  server_->set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    std::string target = req.path;
    if (!req.params.empty()) {
      std::string q;
      for (const auto& [k, v] : req.params) q += (q.empty() ? "?" : "&") + k + "=" + v;
      target += q;
    }
    log_line(req.remote_addr + " \"" + req.method + " " + target + "\" " + std::to_string(res.status) + " " +
             std::to_string(res.body.empty() ? res.content_length_ : res.body.size()));
  });
}

int ContentServer::start() {
  // A server object starts once: server_ stays set after stop() and also after a failed bind.
  if (server_) throw std::runtime_error("already started");
  if (!options_.quiet) {
    log_ = options_.log_file.empty() ? stderr : std::fopen(options_.log_file.c_str(), "a");
    if (!log_) throw std::runtime_error("cannot open log " + options_.log_file.string());
  }
  if (!options_.tls_cert.empty()) {
    auto tls = std::make_unique<httplib::SSLServer>(options_.tls_cert.c_str(), options_.tls_key.c_str());
    if (!tls->is_valid()) throw std::runtime_error("cannot use the TLS certificate or key");
    server_ = std::move(tls);
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  // Headers and body go out as separate writes: without this, a reply on a kept-alive
  // connection waits for the client's delayed acknowledgement (about 40 ms).
  server_->set_tcp_nodelay(true);
  install_routes();
  const std::string host = "127.0.0.1";
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(host);
  } else {
    port_ = server_->bind_to_port(host, options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(options_.port));
  // The port is already bound, so bind errors have been thrown to the caller; this thread just
  // serves connections. listen_ended_ is set when the loop returns, so that the wait below ends
  // even if listening fails.
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    listen_ended_ = true;
  });
  // Until the thread is listening, stop() would find nothing to stop and join for ever.
  while (!server_->is_running() && !listen_ended_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

void ContentServer::stop() {
  // Raised first: handlers waiting in wait_ms() then return, so the join below doesn't hang on a
  // stall that has no end of its own. The method can run twice, as the destructor calls it again;
  // joinable() guards the second join.
  stopping_ = true;
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace tobarin::serve
