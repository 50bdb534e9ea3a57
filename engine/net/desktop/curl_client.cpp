#include "engine/net/http.hpp"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/sha256_follower.hpp"
#include "engine/net/resume_file.hpp"
#include "engine/net/transfer_request.hpp"

namespace engine::net {
namespace detail {

// State shared by the main thread and the worker. Fields under `mutex` are written by
// the worker when the transfer ends; the counters are updated while it runs.
// Its TransferRequest part is fixed before the worker sees it.
struct Transfer : TransferRequest, TransferResult {
  // Worker only.
  bool ended = false;
  bool ended_well = false;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::FILE* out = nullptr;
  std::string body;
  std::string status_line;
  long response_code = 0;         // of the last status line
  std::string etag, last_modified;  // of the last response
  std::optional<ContentRange> range;  // of a 206
  std::uint64_t resume_from = 0;  // size of the kept part asked to continue
  std::string kept_validator;     // the kept part's, from its resume note
  bool restart_whole = false;     // a 206 of another version of the file: asked for again whole
  std::uint64_t appended_to = 0;  // bytes of the kept part this body continues
  bool skip_body = false;         // an error page of a resumable download: the part stays as it is
  Sha256Follower hash;       // reads the part beside the transfer, on a thread of its own
  std::uint64_t in_file = 0;  // bytes in the part file
  bool too_large = false;
  bool write_failed = false;
  char error_buffer[CURL_ERROR_SIZE] = {};

  std::atomic<bool> cancel{false};
  std::atomic<std::uint64_t> received{0};
  std::atomic<std::int64_t> expected{-1};

  std::mutex mutex;  // guards the TransferResult part
};

}  // namespace detail

using detail::Transfer;
using detail::content_range;
using detail::ContentRange;
using detail::forget_part;
using detail::header_value;
using detail::kept_part;
using detail::part_path;
using detail::resume_path;
using detail::status_of;
using detail::write_resume_note;

namespace {

constexpr long kDownloadBufferBytes = 512L * 1024;

// Opens a part for writing without following a link. A link in its place when starting over
// is removed (a part is only ever a file of our own); one found when continuing is refused.
std::FILE* open_part_file(const std::filesystem::path& part, bool append) {
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  int fd = ::open(part.c_str(), flags, 0644);
  if (fd < 0 && errno == ELOOP && !append && ::unlink(part.c_str()) == 0) fd = ::open(part.c_str(), flags, 0644);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, append ? "ab" : "wb");
  if (!f) ::close(fd);
  return f;
}

// The validator a response carries for its body: ETag, else Last-Modified.
const std::string& validator_of(const Transfer& t) { return !t.etag.empty() ? t.etag : t.last_modified; }

// The first bytes of a file body: continue the kept part (206 from where it ends) or start over.
bool open_part(Transfer& t) {
  const auto part = part_path(t.file);
  const bool continues = t.resume_from > 0 && t.response_code == 206 && t.range && t.range->first == t.resume_from;
  if (t.resume_from > 0 && t.response_code == 206 && !continues) return false;  // a range we did not ask for
  t.appended_to = continues ? t.resume_from : 0;
  t.in_file = t.appended_to;
  t.out = open_part_file(part, continues);
  if (!t.out) return false;
  if (t.options.sha256) {
    // Every write goes straight to the file, where the hashing thread reads it (a kept part too).
    std::setvbuf(t.out, nullptr, _IONBF, 0);
    t.hash.follow(part);
  }
  if (t.options.resumable) {
    const std::string& validator = validator_of(t);
    std::error_code ec;
    if (validator.empty())
      std::filesystem::remove(resume_path(t.file), ec);  // nothing to guard a range with: not kept
    else
      write_resume_note(t.file, t.url, validator);
  }
  return true;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->cancel.load()) return 0;
  if (!t->file.empty()) {
    if (!t->out) {
      if (t->options.resumable && t->response_code >= 400) t->skip_body = true;
      if (t->skip_body) return n;
      // A server that ignores If-Range answers the range of a file changed since the part
      // was kept: its bytes do not continue the part, the file is asked for again whole.
      if (t->resume_from > 0 && t->response_code == 206 && validator_of(*t) != t->kept_validator) {
        t->restart_whole = true;
        return 0;
      }
      if (!open_part(*t)) {
        t->write_failed = true;
        return 0;
      }
    }
    if (std::fwrite(data, 1, n, t->out) != n) {
      t->write_failed = true;
      return 0;
    }
    t->in_file += n;
    if (t->options.sha256) t->hash.written(t->in_file);
    return n;
  }
  if (t->body.size() + n > t->settings.max_text_bytes) {
    t->too_large = true;
    return 0;
  }
  t->body.append(data, n);
  return n;
}

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
    t->status_line = std::string(line);
    t->response_code = status_of(line);
    t->etag.clear();
    t->last_modified.clear();
    t->range.reset();
  } else if (auto etag = header_value(line, "ETag")) {
    t->etag = *etag;
  } else if (auto modified = header_value(line, "Last-Modified")) {
    t->last_modified = *modified;
  } else if (auto range = header_value(line, "Content-Range")) {
    t->range = content_range(*range);
  }
  return n;
}

int on_progress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // A continued part counts as received: progress goes on from where it was cut.
  const std::uint64_t kept = t->out ? t->appended_to : 0;
  t->received.store(kept + static_cast<std::uint64_t>(dlnow));
  if (dltotal > 0) t->expected.store(static_cast<std::int64_t>(kept) + static_cast<std::int64_t>(dltotal));
  return t->cancel.load() ? 1 : 0;
}

void ensure_curl_global() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void publish(Transfer& t, std::string error, long status) {
  std::lock_guard lock(t.mutex);
  t.error = std::move(error);
  t.status = status;
  t.result_body = std::move(t.body);
  t.resumed_from = t.error.empty() ? t.appended_to : 0;
  t.finished = true;
}

}  // namespace

namespace detail {
std::shared_ptr<Transfer> make_transfer(TransferRequest request) {
  auto t = std::make_shared<Transfer>();
  static_cast<TransferRequest&>(*t) = std::move(request);
  return t;
}
void refuse(Transfer& transfer, std::string error) {
  transfer.ended = true;
  publish(transfer, std::move(error), 0);
}
}  // namespace detail

struct Client::Worker {
  CURLM* multi = nullptr;
  std::thread thread;
  std::mutex mutex;
  std::vector<std::shared_ptr<Transfer>> incoming;  // under mutex
  bool stopping = false;                            // under mutex
  std::vector<std::shared_ptr<Transfer>> running;   // worker only
  std::vector<std::shared_ptr<Transfer>> waiting;   // worker only: for the transfer before them

  Worker() {
    ensure_curl_global();
    multi = curl_multi_init();
    thread = std::thread([this] { run(); });
  }
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
  }

  void submit(std::shared_ptr<Transfer> t) {
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(t));
    }
    curl_multi_wakeup(multi);
  }

  void begin(const std::shared_ptr<Transfer>& t) {
    configure(*t);
    running.push_back(t);
  }

  // Sets up and adds the transfer's handle.
  void configure(Transfer& transfer) {
    Transfer* t = &transfer;
    CURL* e = curl_easy_init();
    t->easy = e;
    const Settings& s = t->settings;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error_buffer);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, s.max_redirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connect_timeout * 1000));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, s.stall_min_speed);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, s.stall_timeout);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, s.user_agent.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t);
    // Large bodies stream to disk in large pieces (the default 16 KB costs a quarter of the speed).
    if (!t->file.empty()) curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kDownloadBufferBytes);
    if (!t->file.empty() && t->options.resumable) {
      // Byte offsets of a kept part only mean something in the file's own encoding.
      curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, nullptr);
      if (auto kept = kept_part(t->file, t->url)) {
        t->resume_from = kept->size;
        t->kept_validator = kept->validator;
        curl_easy_setopt(e, CURLOPT_RANGE, (std::to_string(kept->size) + "-").c_str());
        t->headers = curl_slist_append(t->headers, ("If-Range: " + kept->validator).c_str());
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
      }
    }
    if (t->is_post) {
      t->headers = curl_slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->post_body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->post_body.c_str());
    }
    curl_multi_add_handle(multi, e);
  }

  // The same transfer again from its first byte, without the part it kept.
  void restart(Transfer& t) {
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
    forget_part(t.file);
    t.restart_whole = false;
    t.resume_from = t.appended_to = t.in_file = 0;
    t.kept_validator.clear();
    t.status_line.clear();
    t.response_code = 0;
    t.etag.clear();
    t.last_modified.clear();
    t.range.reset();
    t.error_buffer[0] = '\0';
    t.received.store(0);
    t.expected.store(-1);
    configure(t);
  }

  void end(Transfer& t, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    if (t.cancel.load()) {
      error = "cancelled";
    } else if (t.too_large) {
      error = "reply larger than " + std::to_string(t.settings.max_text_bytes) + " bytes";
    } else if (t.write_failed) {
      error = "cannot write " + part_path(t.file).string();
    } else if (code != CURLE_OK) {
      error = t.error_buffer[0] ? std::string(t.error_buffer) : std::string(curl_easy_strerror(code));
    } else if (status >= 400) {
      error = !t.status_line.empty() ? t.status_line : "HTTP " + std::to_string(status);
    }
    if (!t.file.empty()) finish_file(t, error);
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
    t.ended = true;
    t.ended_well = error.empty();
    const bool came_back = status > 0 && code == CURLE_OK && !t.cancel.load() && !t.too_large && !t.write_failed;
    std::vector<std::shared_ptr<Transfer>> started;
    if (came_back && t.follow_ups) started = detail::follow_up_transfers(t, status, t.body);
    {
      std::lock_guard lock(t.mutex);
      t.started = started;
    }
    publish(t, std::move(error), status);
    for (auto& next : started) start_or_drop(next);
    // The transfers queued behind it start at once: the connection does not idle.
    for (auto it = waiting.begin(); it != waiting.end();) {
      if ((*it)->after.get() != &t) {
        ++it;
        continue;
      }
      auto next = std::move(*it);
      it = waiting.erase(it);
      start_or_drop(next);
    }
  }

  // Begins `t`, unless the transfer it waits for failed.
  void start_or_drop(const std::shared_ptr<Transfer>& t) {
    if (t->ended) return;  // refused before it began
    if (t->after && !t->after->ended) {
      waiting.push_back(t);
      return;
    }
    const bool dropped = t->after && !t->after->ended_well;
    t->after.reset();
    if (dropped) {
      t->ended = true;
      publish(*t, "the transfer before it failed", 0);
    } else {
      begin(t);
    }
  }

  static void finish_file(Transfer& t, std::string& error) {
    const auto part = part_path(t.file);
    // A range reply that ends early (fewer bytes than its Content-Range says, under a length
    // that matches them) leaves the file short: not arrived.
    if (error.empty() && t.out && t.response_code == 206 && (!t.range || t.in_file != t.range->whole_size()))
      error = "the body ended at byte " + std::to_string(t.in_file) + " of " +
              (t.range ? std::to_string(t.range->whole_size()) : std::string("a range without Content-Range"));
    if (!t.out && error.empty()) {
      t.out = std::fopen(part.c_str(), "wb");  // empty body
      t.appended_to = t.in_file = 0;
      if (t.out && t.options.sha256) t.hash.follow(part);
    }
    if (t.out) {
      if (std::fclose(t.out) != 0 && error.empty()) error = "cannot write " + part.string();
      t.out = nullptr;
    } else if (error.empty()) {
      error = "cannot write " + part.string();
    }
    if (error.empty() && t.options.sha256) {
      t.digest = t.hash.digest(t.in_file);
      if (t.digest.empty()) error = "cannot write " + part.string() + " (it did not read back whole)";
    }
    t.hash.stop();
    std::error_code ec;
    if (error.empty()) {
      // Under the lock `cancel` takes: once a cancel has returned, no file moves into place.
      std::lock_guard lock(t.mutex);
      if (t.cancel.load()) {
        error = "cancelled";
      } else {
        std::filesystem::rename(part, t.file, ec);
        if (ec) error = "cannot move " + part.string() + " to " + t.file.string() + ": " + ec.message();
      }
    }
    if (error.empty()) {
      std::filesystem::remove(resume_path(t.file), ec);
    } else {
      t.digest.clear();
      if (!keeps_part(t)) forget_part(t.file);
    }
  }

  // A resumable transfer cut off keeps what arrived, unless it could not be written or the
  // server refused the range.
  static bool keeps_part(const Transfer& t) {
    if (!t.options.resumable || t.write_failed || t.response_code == 416) return false;
    std::error_code ec;
    return std::filesystem::exists(resume_path(t.file), ec);
  }

  void end_cancelled() {
    for (auto it = waiting.begin(); it != waiting.end();) {
      if ((*it)->cancel.load()) {
        (*it)->ended = true;
        publish(**it, "cancelled", 0);
        it = waiting.erase(it);
      } else {
        ++it;
      }
    }
    // A cancelled transfer that is waiting on a silent peer ends here.
    for (auto it = running.begin(); it != running.end();) {
      if ((*it)->cancel.load()) {
        end(**it, CURLE_ABORTED_BY_CALLBACK);
        it = running.erase(it);
      } else {
        ++it;
      }
    }
  }

  void run() {
    while (true) {
      std::vector<std::shared_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        fresh.swap(incoming);
      }
      // Cancelled transfers end (their parts closed) before a fresh one may open the same file:
      // a download cancelled and asked for again at once continues a whole part.
      end_cancelled();
      for (auto& t : fresh) start_or_drop(t);
      int still = 0;
      curl_multi_perform(multi, &still);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        char* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        auto* t = reinterpret_cast<Transfer*>(priv);
        if (t->restart_whole && !t->cancel.load()) {
          restart(*t);
          continue;
        }
        end(*t, msg->data.result);
        std::erase_if(running, [t](const auto& r) { return r.get() == t; });
      }
      end_cancelled();
      curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    for (auto& t : running) {
      t->cancel.store(true);
      end(*t, CURLE_ABORTED_BY_CALLBACK);
    }
    running.clear();
    for (auto& t : waiting) publish(*t, "cancelled", 0);
    waiting.clear();
    std::lock_guard lock(mutex);
    for (auto& t : incoming) publish(*t, "cancelled", 0);
    incoming.clear();
  }
};

void Request::cancel() {
  if (transfer_) {
    std::lock_guard lock(transfer_->mutex);
    transfer_->cancel.store(true);
  }
  for (auto& f : follow_ups_) f->cancel();
}

Client::Client(Settings settings) : settings_(std::move(settings)), worker_(std::make_unique<Worker>()) {}

Client::~Client() { worker_.reset(); }

void Client::start(const std::shared_ptr<detail::Transfer>& transfer) { worker_->submit(transfer); }

bool Client::collect(Request& r, std::vector<std::shared_ptr<Request>>& started) {
  Transfer& t = *r.transfer_;
  r.received_ = t.received.load();
  r.expected_ = t.expected.load();
  {
    std::lock_guard lock(t.mutex);
    if (!t.finished) return false;
    take_result(r, t);
    for (auto& n : t.started) {
      if (t.cancel.load()) {  // cancelled before its follow-ups were seen
        std::lock_guard next(n->mutex);
        n->cancel.store(true);
      }
      auto f = follow_up_request(n, *n);
      r.follow_ups_.push_back(f);
      started.push_back(f);
    }
    t.started.clear();
  }
  complete(r);
  return true;
}

}  // namespace engine::net
