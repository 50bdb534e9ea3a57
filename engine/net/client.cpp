// What both HTTP clients share: the requests they are asked for and the results' publishing.
#include "engine/net/http.hpp"
#include "engine/net/transfer_request.hpp"

namespace engine::net {

std::shared_ptr<Request> Client::get(std::string url) { return submit(std::move(url), {}, false, {}); }

std::shared_ptr<Request> Client::get(std::string url, FollowUps follow_ups) {
  return submit(std::move(url), {}, false, {}, nullptr, {}, std::move(follow_ups));
}

std::shared_ptr<Request> Client::post_form(std::string url, const FormFields& fields) {
  return submit(std::move(url), encode_form(fields), true, {});
}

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
  if (!is_http_url(r->url_))
    detail::refuse(*r->transfer_, "unsupported address (only http and https): " + r->url_);
  else
    start(r->transfer_);
  active_.push_back(r);
  return r;
}

void Client::poll() {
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
