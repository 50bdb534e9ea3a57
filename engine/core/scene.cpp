/*
 * Keeps the list of registered scenes and turns load requests into operations. Each load ends in
 * enqueue(), which either queues the operation for the runtime's end of frame or hands it back
 * already failed. A scene's build index is its place in entries_, from which nothing is removed
 * here.
 */
#include "engine/core/scene.hpp"

#include "engine/core/log.hpp"

namespace engine {

Object* Scene::find_root(std::string_view name) const {
  for (const auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

// Registering a known name again replaces both its source and its ahead work, even with an empty
// one, but keeps its index.
int SceneManager::add(std::string name, SceneSource source, SceneAhead ahead) {
  const int existing = index_of(name);
  if (existing >= 0) {
    entries_[static_cast<std::size_t>(existing)].source = std::move(source);
    entries_[static_cast<std::size_t>(existing)].ahead = std::move(ahead);
    return existing;
  }
  entries_.push_back({std::move(name), std::move(source), std::move(ahead)});
  return static_cast<int>(entries_.size()) - 1;
}

int SceneManager::index_of(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::name_of(int index) const {
  if (index < 0 || index >= count()) return {};
  return entries_[static_cast<std::size_t>(index)].name;
}

std::shared_ptr<SceneLoadOperation> SceneManager::enqueue(int index, std::string_view requested) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->scene_name_ = index >= 0 ? name_of(index) : std::string(requested);
  op->build_index_ = index;
  // An unregistered scene still yields an operation, done and failed at once, so a caller that
  // polls it doesn't wait for ever.
  if (index < 0) {
    op->error_ = "scene '" + std::string(requested) + "' is not registered";
    op->done_ = true;
    core::log::error("Scene '" + std::string(requested) + "' couldn't be loaded: it is not registered");
    return op;
  }
  pending_.push_back(op);
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::load(std::string_view name) {
  return enqueue(index_of(name), name);
}

std::shared_ptr<SceneLoadOperation> SceneManager::load(int build_index) {
  // An index out of range becomes -1; for 7 the error then names the scene '#7'.
  const bool ok = build_index >= 0 && build_index < count();
  return enqueue(ok ? build_index : -1, "#" + std::to_string(build_index));
}

std::shared_ptr<SceneLoadOperation> SceneManager::load_async(std::string_view name) {
  auto op = load(name);
  op->ahead_ = true;
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::load_async(int build_index) {
  auto op = load(build_index);
  op->ahead_ = true;
  return op;
}

}  // namespace engine
