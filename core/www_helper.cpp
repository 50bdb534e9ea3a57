/*
 * Sends requests and, once one finishes, passes its reply to the registered handlers together with
 * the caller's action and parameters. The helper does not call the action itself; that is left to
 * the handlers. `current` names the one shared helper, whether Instance created it or it woke up
 * as part of a scene.
 */
#include "core/www_helper.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

engine::Ref<WWWHelper> WWWHelper::current;
engine::Ref<engine::Object> WWWHelper::container;

WWWHelper* WWWHelper::Instance() {
  if (current) return current.get();
  engine::Object* o = engine::Object::spawn("WWWHelper");
  auto* helper = o->add_component<WWWHelper>();
  o->dont_destroy_on_load();
  container = o->ref();
  // awake sets the same references while `current` is empty; setting them here as well makes them
  // valid whether or not it has run.
  current = engine::Ref<WWWHelper>(helper);
  return helper;
}

void WWWHelper::awake() {
  if (!current) {
    current = engine::Ref<WWWHelper>(this);
    container = object()->ref();
  }
  if (current.get() == this && !object()->parent()) object()->dont_destroy_on_load();
}

void WWWHelper::on_destroy() {
  // Another helper being destroyed must not clear the references to the shared one.
  if (current.get() == this) {
    current.reset();
    container.reset();
  }
}

void WWWHelper::get(int id, const std::string& url, WWWAction action, WWWParameters parameters) {
  start_routine(WaitRoutine(id, engine::net::client().get(url), std::move(action), std::move(parameters)));
}

void WWWHelper::post(int id, const std::string& url, const WWWForm& data, WWWAction action,
                     WWWParameters parameters) {
  start_routine(
      WaitRoutine(id, engine::net::client().post_form(url, data), std::move(action), std::move(parameters)));
}

int WWWHelper::AddOnHttpRequest(WWWHandler handler) {
  // Tokens count up and are not handed out again after a removal, so an old token cannot remove a
  // newer handler.
  const int token = next_token_++;
  handlers_.emplace_back(token, std::move(handler));
  return token;
}

void WWWHelper::RemoveOnHttpRequest(int token) {
  std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

engine::Routine WWWHelper::WaitRoutine(int id, std::shared_ptr<engine::net::Request> request, WWWAction action,
                                       WWWParameters parameters) {
  co_await request;
  const WWWResponse www(request);
  const auto handlers = handlers_;  // a handler may register or remove handlers
  // A handler removed during this loop still gets this reply, and one added waits for the next.
  for (const auto& [token, handler] : handlers) handler(id, www, action, parameters);
}
