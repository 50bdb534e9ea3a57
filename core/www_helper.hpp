#pragma once
#include <any>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/net/http.hpp"

// A finished (or running) request as the reply handlers see it.
class WWWResponse {
 public:
  explicit WWWResponse(std::shared_ptr<engine::net::Request> request) : request_(std::move(request)) {}
  // Empty when the request succeeded.
  const std::string& error() const { return request_->error(); }
  const std::string& text() const { return request_->text(); }
  std::span<const unsigned char> bytes() const { return request_->bytes(); }
  bool isDone() const { return request_->is_done(); }
  const engine::net::Request& request() const { return *request_; }

 private:
  std::shared_ptr<engine::net::Request> request_;
};

using WWWParameters = std::vector<std::any>;
// A caller's callback: (id, response, parameters).
using WWWAction = std::function<void(int, const WWWResponse&, const WWWParameters&)>;
// A reply handler: (id, response, callback, parameters).
using WWWHandler = std::function<void(int, const WWWResponse&, const WWWAction&, const WWWParameters&)>;
// Form fields in the order they are sent.
using WWWForm = std::vector<std::pair<std::string, std::string>>;

// Runs HTTP requests as routines on its object and hands each reply to the handlers.
class WWWHelper : public engine::Component {
 public:
  static engine::Ref<WWWHelper> current;
  static engine::Ref<engine::Object> container;

  // The helper; created on an object "WWWHelper" that survives scene changes when none exists.
  static WWWHelper* Instance();

  void get(int id, const std::string& url, WWWAction action, WWWParameters parameters);
  void post(int id, const std::string& url, const WWWForm& data, WWWAction action, WWWParameters parameters);

  // The OnHttpRequest event.
  int AddOnHttpRequest(WWWHandler handler);
  void RemoveOnHttpRequest(int token);
  std::size_t HandlerCount() const { return handlers_.size(); }

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  engine::Routine WaitRoutine(int id, std::shared_ptr<engine::net::Request> request, WWWAction action,
                              WWWParameters parameters);

  std::vector<std::pair<int, WWWHandler>> handlers_;
  int next_token_ = 1;
};
