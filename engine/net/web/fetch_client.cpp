// The HTTP client of the browser build: the browser's fetch (emscripten_fetch, one XHR per
// request) on the page's thread; callbacks arrive between frames and poll() publishes them.
//
// The browser hands a body over only once it has arrived whole, so a resumable download is
// asked for in ranges of kRangeBytes, each guarded by If-Range with the validator the first
// one brought: every range is appended to "<file>.part", hashed and synced to the data
// folder's store before the next, and a tab closed mid-download continues from the last range.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "engine/core/data_written.hpp"
#include "engine/core/sha256.hpp"
#include "engine/net/http.hpp"
#include "engine/net/resume_file.hpp"
#include "engine/net/transfer_request.hpp"

namespace engine::net {
namespace detail {

// Its TransferRequest part is fixed before it starts.
struct Transfer : TransferRequest, TransferResult {
  // While it runs.
  emscripten_fetch_t* fetch = nullptr;  // the request in the browser, if any
  std::vector<std::string> header_text;
  std::vector<const char*> headers;
  std::FILE* out = nullptr;
  Sha256 hash;
  std::uint64_t in_file = 0;     // bytes in the part file
  std::uint64_t kept = 0;        // bytes of a kept part this download continues
  std::string validator;         // ETag, else Last-Modified, of the file being fetched
  bool guarded = false;          // the range asked for carries If-Range
  bool restarted = false;        // asked for again whole once already
  std::optional<std::uint64_t> whole;  // the file's size, once a range has told it
  bool cancel = false;
  bool ended = false;
  bool ended_well = false;

  // What poll() publishes besides the TransferResult part.
  std::uint64_t received = 0;
  std::int64_t expected = -1;
};

}  // namespace detail

using detail::Transfer;

namespace {

constexpr std::uint64_t kRangeBytes = 2u << 20;

// Transfers whose request the browser still holds. A request is never closed while its XHR
// runs (closing frees what the XHR's callbacks write to), so a cancelled transfer waits here
// for its last callback.
std::vector<std::shared_ptr<Transfer>>& in_browser() {
  static std::vector<std::shared_ptr<Transfer>> list;
  return list;
}

std::shared_ptr<Transfer> held(Transfer* t) {
  auto& list = in_browser();
  auto it = std::find_if(list.begin(), list.end(), [t](const auto& p) { return p.get() == t; });
  return it == list.end() ? nullptr : *it;
}

void release(Transfer& t) {
  if (t.fetch) emscripten_fetch_close(t.fetch);
  t.fetch = nullptr;
  std::erase_if(in_browser(), [&t](const auto& p) { return p.get() == &t; });
}

void publish(Transfer& t, std::string error, long status) {
  if (t.finished) return;
  t.error = std::move(error);
  t.status = status;
  if (!t.error.empty()) t.digest.clear();
  t.resumed_from = t.error.empty() ? t.kept : 0;
  t.finished = true;
  t.ended = true;
  t.ended_well = t.error.empty();
}

// Response headers of the request, names in lower case.
std::vector<std::pair<std::string, std::string>> response_headers(emscripten_fetch_t* fetch) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
  if (length == 0) return out;
  std::string text(length + 1, '\0');
  text.resize(emscripten_fetch_get_response_headers(fetch, text.data(), text.size()));
  auto trim = [](std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r' || v.back() == '\n' || v.back() == '\0'))
      v.remove_suffix(1);
    return std::string(v);
  };
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name = trim(line.substr(0, colon));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    out.emplace_back(std::move(name), trim(line.substr(colon + 1)));
  }
  return out;
}

std::string header(const std::vector<std::pair<std::string, std::string>>& headers, std::string_view name) {
  for (const auto& [k, v] : headers)
    if (k == name) return v;
  return {};
}

bool open_part(Transfer& t, bool append) {
  if (t.out) std::fclose(t.out);
  t.out = std::fopen(detail::part_path(t.file).c_str(), append ? "ab" : "wb");
  return t.out != nullptr;
}

void start_fetch(Transfer& t);

// A file download starts: a kept part continues from where it ends (its bytes hashed first).
void begin_download(Transfer& t) {
  std::error_code ec;
  std::filesystem::create_directories(t.file.parent_path(), ec);
  t.in_file = t.kept = 0;
  t.validator.clear();
  t.whole.reset();
  t.hash.reset();
  if (t.options.resumable && !t.restarted) {
    if (auto kept = detail::kept_part(t.file, t.url)) {
      if (!t.options.sha256 || t.hash.update_from_file(detail::part_path(t.file))) {
        t.in_file = t.kept = kept->size;
        t.validator = kept->validator;
      } else {
        t.hash.reset();
      }
    }
  } else {
    detail::forget_part(t.file);
  }
  if (!open_part(t, t.kept > 0)) {
    publish(t, "cannot write " + detail::part_path(t.file).string(), 0);
    return;
  }
  start_fetch(t);
}

void on_success(emscripten_fetch_t* fetch);
void on_error(emscripten_fetch_t* fetch);
void on_progress(emscripten_fetch_t* fetch);

void start_fetch(Transfer& t) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, t.is_post ? "POST" : "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = on_success;
  attr.onerror = on_error;
  attr.onprogress = on_progress;
  attr.userData = &t;
  // The browser has no stall limit of its own: a request that takes longer than the
  // connection and stall limits together ends as timed out.
  attr.timeoutMSecs = static_cast<unsigned long>((t.settings.connect_timeout + t.settings.stall_timeout) * 1000);
  t.header_text.clear();
  if (t.is_post) {
    t.header_text = {"Content-Type", "application/x-www-form-urlencoded"};
    attr.requestData = t.post_body.data();
    attr.requestDataSize = t.post_body.size();
  }
  t.guarded = false;
  if (!t.file.empty() && t.options.resumable) {
    const std::uint64_t last = t.in_file + kRangeBytes - 1;
    t.header_text.push_back("Range");
    t.header_text.push_back("bytes=" + std::to_string(t.in_file) + "-" + std::to_string(last));
    if (!t.validator.empty()) {
      t.header_text.push_back("If-Range");
      t.header_text.push_back(t.validator);
      t.guarded = true;
    }
  }
  t.headers.clear();
  for (const auto& h : t.header_text) t.headers.push_back(h.c_str());
  t.headers.push_back(nullptr);
  attr.requestHeaders = t.headers.data();
  t.fetch = emscripten_fetch(&attr, t.url.c_str());
}

// The transfer ends: the part becomes the file (or stays, cut off, for the next try).
void finish_file(Transfer& t, std::string error) {
  const auto part = detail::part_path(t.file);
  if (t.out && std::fclose(t.out) != 0 && error.empty()) error = "cannot write " + part.string();
  t.out = nullptr;
  std::error_code ec;
  if (error.empty()) {
    if (t.options.sha256) t.digest = t.hash.hex_digest();
    std::filesystem::rename(part, t.file, ec);
    if (ec) error = "cannot move " + part.string() + " to " + t.file.string() + ": " + ec.message();
  }
  if (error.empty())
    std::filesystem::remove(detail::resume_path(t.file), ec);
  else if (!t.options.resumable)
    detail::forget_part(t.file);  // a resumable part stays while its resume note does
  data_written();
  publish(t, std::move(error), t.status);
}

void start_or_drop(const std::shared_ptr<Transfer>& t);
void start_waiting_behind(const Transfer& t);

// A request came back from the server (any status): its follow-ups start, then those queued
// behind it.
void came_back(Transfer& t, long status) {
  std::vector<std::shared_ptr<Transfer>> started;
  if (t.follow_ups) started = detail::follow_up_transfers(t, status, t.result_body);
  t.started = started;
  for (auto& next : started) start_or_drop(next);
}

void ended(Transfer& t) {
  start_waiting_behind(t);
  release(t);
}

// The download again from its first byte, without the part it kept (once per transfer).
void restart_whole(Transfer& t) {
  t.restarted = true;
  if (t.fetch) emscripten_fetch_close(t.fetch);
  t.fetch = nullptr;
  begin_download(t);
}

// One range (or the whole body) of a download has arrived.
void took_range(Transfer& t, long status, const char* data, std::size_t size,
                const std::vector<std::pair<std::string, std::string>>& headers) {
  std::string validator = header(headers, "etag");
  if (validator.empty()) validator = header(headers, "last-modified");
  const auto range = detail::content_range(header(headers, "content-range"));
  if (status == 206) {
    // A server that ignores If-Range sends a range of another version: the file starts over.
    const bool other_version = t.guarded && validator != t.validator;
    if (!range || range->first != t.in_file || other_version) {
      if (t.restarted) return finish_file(t, "the server's ranges do not continue the file");
      return restart_whole(t);
    }
    t.whole = range->whole_size();
  } else if (t.in_file > 0) {
    // A whole body (200): the kept part does not count.
    t.kept = t.in_file = 0;
    t.hash.reset();
    if (!open_part(t, false)) return finish_file(t, "cannot write " + detail::part_path(t.file).string());
  }
  if (size > 0 && std::fwrite(data, 1, size, t.out) != size) return finish_file(t, "cannot write " + detail::part_path(t.file).string());
  if (std::fflush(t.out) != 0) return finish_file(t, "cannot write " + detail::part_path(t.file).string());
  if (t.options.sha256) t.hash.update(data, size);
  t.in_file += size;
  t.received = t.in_file;
  t.validator = validator;
  if (t.options.resumable) {
    std::error_code ec;
    if (validator.empty())
      std::filesystem::remove(detail::resume_path(t.file), ec);
    else
      detail::write_resume_note(t.file, t.url, validator);
  }
  if (status == 206 && t.whole && t.in_file < *t.whole) {
    t.expected = static_cast<std::int64_t>(*t.whole);
    data_written();  // the part so far survives a closed tab
    emscripten_fetch_close(t.fetch);
    t.fetch = nullptr;
    start_fetch(t);
    return;
  }
  if (status == 206 && (!t.whole || t.in_file != *t.whole))
    return finish_file(t, "the body ended at byte " + std::to_string(t.in_file) + " of " +
                              (t.whole ? std::to_string(*t.whole) : std::string("a range without Content-Range")));
  finish_file(t, {});
}

void on_success(emscripten_fetch_t* fetch) {
  auto t = held(static_cast<Transfer*>(fetch->userData));
  if (!t) return;
  const long status = fetch->status;
  t->status = status;
  if (t->cancel) return ended(*t);
  if (t->file.empty()) {
    if (static_cast<std::size_t>(fetch->numBytes) > t->settings.max_text_bytes) {
      publish(*t, "reply larger than " + std::to_string(t->settings.max_text_bytes) + " bytes", status);
      return ended(*t);
    }
    t->result_body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    t->received = t->result_body.size();
    came_back(*t, status);
    publish(*t, {}, status);
    return ended(*t);
  }
  took_range(*t, status, fetch->data, static_cast<std::size_t>(fetch->numBytes), response_headers(fetch));
  if (t->finished) {
    came_back(*t, status);
    ended(*t);
  }
  // Otherwise a further range is on its way under the same transfer.
}

void on_error(emscripten_fetch_t* fetch) {
  auto t = held(static_cast<Transfer*>(fetch->userData));
  if (!t) return;
  if (t->cancel) return ended(*t);
  const long status = fetch->status == static_cast<unsigned short>(-1) ? 0 : fetch->status;
  std::string error;
  if (status >= 400) {
    error = "HTTP " + std::to_string(status) + (fetch->statusText[0] ? std::string(" ") + fetch->statusText : "");
  } else {
    error = std::string("network error") + (fetch->statusText[0] ? std::string(": ") + fetch->statusText : "");
  }
  if (!t->file.empty()) {
    // A range past the end of a changed file: asked for again whole, once.
    if (status == 416 && !t->restarted) return restart_whole(*t);
    if (status == 416) std::filesystem::remove(detail::resume_path(t->file));
    t->status = status;
    finish_file(*t, error);
  } else {
    if (status > 0) t->result_body.assign(fetch->data ? fetch->data : "", fetch->data ? fetch->numBytes : 0);
    publish(*t, error, status);
  }
  if (status > 0) came_back(*t, status);
  ended(*t);
}

void on_progress(emscripten_fetch_t* fetch) {
  auto t = held(static_cast<Transfer*>(fetch->userData));
  if (!t || t->cancel) return;
  const std::uint64_t base = t->file.empty() ? 0 : t->in_file;
  t->received = base + fetch->dataOffset;
  if (!t->whole && t->options.resumable && fetch->readyState >= 2) {
    // The first range tells the file's size in its headers, long before its body is in.
    if (auto range = detail::content_range(header(response_headers(fetch), "content-range")))
      t->whole = range->whole_size();
  }
  if (t->whole)
    t->expected = static_cast<std::int64_t>(*t->whole);
  else if (fetch->totalBytes > 0 && (t->file.empty() || !t->options.resumable))
    t->expected = static_cast<std::int64_t>(base + fetch->totalBytes);
}

// Transfers queued behind another, until it ends.
std::vector<std::shared_ptr<Transfer>>& waiting() {
  static std::vector<std::shared_ptr<Transfer>> list;
  return list;
}

void begin(const std::shared_ptr<Transfer>& t) {
  in_browser().push_back(t);
  if (t->file.empty())
    start_fetch(*t);
  else
    begin_download(*t);
  if (t->finished) ended(*t);
}

void start_or_drop(const std::shared_ptr<Transfer>& t) {
  if (t->ended) return;  // refused before it began
  if (t->cancel) return publish(*t, "cancelled", 0);
  if (t->after && !t->after->ended) {
    waiting().push_back(t);
    return;
  }
  const bool dropped = t->after && !t->after->ended_well;
  t->after.reset();
  if (dropped)
    publish(*t, "the transfer before it failed", 0);
  else
    begin(t);
}

void start_waiting_behind(const Transfer& t) {
  std::vector<std::shared_ptr<Transfer>> ready;
  std::erase_if(waiting(), [&](const auto& w) {
    if (w->after.get() != &t) return false;
    ready.push_back(w);
    return true;
  });
  for (auto& w : ready) start_or_drop(w);
}

void cancel_transfer(Transfer& t) {
  if (t.finished) return;
  t.cancel = true;
  if (t.out) {
    std::fclose(t.out);
    t.out = nullptr;
  }
  if (!t.file.empty() && !t.options.resumable) detail::forget_part(t.file);
  publish(t, "cancelled", 0);
  if (!t.fetch) std::erase_if(waiting(), [&t](const auto& w) { return w.get() == &t; });
  for (auto& n : t.started) cancel_transfer(*n);
  start_waiting_behind(t);  // they end as their transfer before failed
}

}  // namespace

namespace detail {
std::shared_ptr<Transfer> make_transfer(TransferRequest request) {
  auto t = std::make_shared<Transfer>();
  static_cast<TransferRequest&>(*t) = std::move(request);
  return t;
}
void refuse(Transfer& transfer, std::string error) { publish(transfer, std::move(error), 0); }
}  // namespace detail

// Nothing runs beside the page's thread: the browser holds the requests.
struct Client::Worker {};

void Request::cancel() {
  if (transfer_) cancel_transfer(*transfer_);
  for (auto& f : follow_ups_) f->cancel();
}

Client::Client(Settings settings) : settings_(std::move(settings)), worker_(std::make_unique<Worker>()) {}

Client::~Client() {
  for (auto& r : active_)
    if (r->transfer_) cancel_transfer(*r->transfer_);
}

void Client::start(const std::shared_ptr<detail::Transfer>& transfer) { start_or_drop(transfer); }

bool Client::collect(Request& r, std::vector<std::shared_ptr<Request>>& started) {
  Transfer& t = *r.transfer_;
  r.received_ = t.received;
  r.expected_ = t.expected;
  if (!t.finished) return false;
  take_result(r, t);
  for (auto& n : t.started) {
    if (t.cancel) cancel_transfer(*n);
    auto f = follow_up_request(n, *n);
    r.follow_ups_.push_back(f);
    started.push_back(f);
  }
  t.started.clear();
  complete(r);
  return true;
}

}  // namespace engine::net
