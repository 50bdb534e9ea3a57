// What both HTTP clients share: the requests they are asked for and the results' publishing.
#include <system_error>

#include "engine/net/http.hpp"
#include "engine/net/transfer_request.hpp"

namespace engine::net {

namespace detail {

// Turns the reply's follow-ups into a chain of transfers for the caller to start. The desktop
// client calls this on its worker thread, before the finished transfer publishes its result.
std::vector<std::shared_ptr<Transfer>> follow_up_transfers(const TransferRequest& ask, long status,
                                                           const std::string& body) {
  std::vector<FollowUp> asked;
  try {
    asked = ask.follow_ups(status, body);
  } catch (...) {
    // Whatever the callback throws costs only the follow-ups: the transfer that asked for them
    // still ends with its own result.
    return {};
  }
  std::vector<std::shared_ptr<Transfer>> started;
  // Each transfer waits for the one before it: of A, B and C, B gets A as its `after` and C gets
  // B. A refused one stays in the chain, so on the desktop those behind it are dropped as failed.
  for (auto& f : asked) {
    const bool fetchable = is_http_url(f.url) && !f.file.empty();
    // Copied because `f.url` is moved away before the refusal text needs it.
    const std::string url = f.url;
    std::error_code ec;
    if (fetchable) std::filesystem::create_directories(f.file.parent_path(), ec);
    auto n = make_transfer({std::move(f.url), {}, false, std::move(f.file), ask.settings,
                            started.empty() ? nullptr : started.back(), f.options, {}});
    if (!fetchable) refuse(*n, "unsupported follow-up: " + url);
    started.push_back(std::move(n));
  }
  return started;
}

}  // namespace detail

std::shared_ptr<Request> Client::get(std::string url) { return submit(std::move(url), {}, false, {}); }

std::shared_ptr<Request> Client::get(std::string url, FollowUps follow_ups) {
  return submit(std::move(url), {}, false, {}, nullptr, {}, std::move(follow_ups));
}

std::shared_ptr<Request> Client::post_form(std::string url, const FormFields& fields) {
  return submit(std::move(url), encode_form(fields), true, {});
}

// An `after` that is already done, even with an error, holds nothing back: its transfer is gone
// and this download starts at once.
std::shared_ptr<Request> Client::download(std::string url, std::filesystem::path file, const Request* after,
                                          DownloadOptions options) {
  return submit(std::move(url), {}, false, std::move(file), after && !after->done_ ? after->transfer_ : nullptr,
                options);
}

std::shared_ptr<Request> Client::submit(std::string url, std::string post_body, bool is_post,
                                        std::filesystem::path file, std::shared_ptr<detail::Transfer> after,
                                        DownloadOptions options, FollowUps follow_ups) {
  auto r = std::make_shared<Request>();
  r->url_ = url;
  r->file_ = file;
  r->options_ = options;
  r->transfer_ = detail::make_transfer({std::move(url), std::move(post_body), is_post, std::move(file), settings_,
                                        std::move(after), options, std::move(follow_ups)});
  // A refused address never reaches `start`, yet its request joins `active_` like the others, so
  // the caller learns of the error through `poll`.
  if (!is_http_url(r->url_))
    detail::refuse(*r->transfer_, "unsupported address (only http and https): " + r->url_);
  else
    start(r->transfer_);
  active_.push_back(r);
  return r;
}

// Wraps a transfer that is already under way, so nothing is started here. `ask` may be part of
// that same transfer: the new request keeps it alive.
std::shared_ptr<Request> Client::follow_up_request(std::shared_ptr<detail::Transfer> transfer,
                                                   const detail::TransferRequest& ask) {
  auto f = std::make_shared<Request>();
  f->transfer_ = std::move(transfer);
  f->url_ = ask.url;
  f->file_ = ask.file;
  f->options_ = ask.options;
  return f;
}

// Moves the strings out of `result`, so it can run only once per transfer; the desktop client
// holds the transfer's mutex meanwhile.
void Client::take_result(Request& r, detail::TransferResult& result) {
  r.error_ = std::move(result.error);
  r.status_ = result.status;
  r.body_ = std::move(result.result_body);
  r.sha256_ = std::move(result.digest);
  r.resumed_from_ = result.resumed_from;
}

void Client::complete(Request& r) {
  // The running counter follows bytes as transferred, which compression can make fewer than the
  // text's; a finished text reports its real size.
  if (r.file_.empty()) r.received_ = r.body_.size();
  r.done_ = true;
  // May destroy the transfer along with its mutex, so `collect` calls this only after unlocking.
  r.transfer_.reset();
}

void Client::poll() {
  // `collect` adds follow-ups here and not to `active_`, whose iterators a push could invalidate.
  // The second loop goes by index because the list can grow under it.
  std::vector<std::shared_ptr<Request>> started;
  for (auto it = active_.begin(); it != active_.end();) {
    if (collect(**it, started))
      it = active_.erase(it);
    else
      ++it;
  }
  // Follow-ups that have already finished are seen in this same poll.
  for (std::size_t i = 0; i < started.size(); ++i)
    if (!collect(*started[i], started)) active_.push_back(started[i]);
}

}  // namespace engine::net
