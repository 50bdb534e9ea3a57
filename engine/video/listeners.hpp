#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine::video {

// A list of handlers for one notification. Handlers may add or remove handlers (or
// themselves) while it is raised; those changes apply from the next raise.
template <class... Args>
class Listeners {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = int;

  Id add(Handler handler) {
    handlers_.push_back({next_id_, std::move(handler)});
    return next_id_++;
  }
  void remove(Id id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  void clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  std::size_t size() const { return handlers_.size(); }

  void raise(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& e : snapshot) e.handler(args...);
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  Id next_id_ = 1;
};

}  // namespace engine::video
