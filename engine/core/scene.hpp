#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {

// The root objects of one loaded scene.
class Scene {
 public:
  Scene(std::string name, int build_index) : name_(std::move(name)), build_index_(build_index) {}
  const std::string& name() const { return name_; }
  int build_index() const { return build_index_; }
  const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }
  Object* find_root(std::string_view name) const;

 private:
  friend class Object;
  friend class Runtime;
  friend class SceneManager;
  std::string name_;
  int build_index_;
  std::vector<std::shared_ptr<Object>> roots_;
};

class Resources;

// Builds the detached root objects of a scene; throws on bad scene data.
using SceneSource = std::function<std::vector<std::shared_ptr<Object>>()>;
// Work an asynchronous load runs on a worker thread before the source builds on the main
// thread (reading and parsing the document, decoding the sounds it names); may be empty.
using SceneAhead = std::function<void(Resources&)>;

class SceneLoadOperation : public AsyncOperation {
 public:
  bool is_done() const override { return done_; }
  float progress() const override { return progress_; }
  // While false the load stops at 0.9 and the scene does not switch.
  bool allow_scene_activation = true;
  const std::string& scene_name() const { return scene_name_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Ahead work of every load still running on its worker.
  static int ahead_in_flight();

 private:
  friend class SceneManager;
  friend class Runtime;
  std::string scene_name_;
  int build_index_ = -1;
  float progress_ = 0;
  bool done_ = false;
  bool prepared_ = false;
  bool ahead_ = false;  // an asynchronous load: the scene's ahead work runs on a worker first
  std::shared_ptr<struct SceneAheadJob> ahead_job_;
  std::vector<std::shared_ptr<Object>> roots_;
  std::string error_;
};

// Registry of scenes by name and build index, and the pending loads.
class SceneManager {
 public:
  // Build index = order of registration.
  int add(std::string name, SceneSource source, SceneAhead ahead = {});
  int count() const { return static_cast<int>(entries_.size()); }
  int index_of(std::string_view name) const;
  std::string name_of(int index) const;
  bool has(std::string_view name) const { return index_of(name) >= 0; }

  Scene& active() { return *active_; }
  const Scene& active() const { return *active_; }
  Scene& persistent() { return *persistent_; }

  // The scene switches at the end of the frame.
  std::shared_ptr<SceneLoadOperation> load(std::string_view name);
  std::shared_ptr<SceneLoadOperation> load(int build_index);
  std::shared_ptr<SceneLoadOperation> load_async(std::string_view name);
  std::shared_ptr<SceneLoadOperation> load_async(int build_index);
  bool loading() const { return !pending_.empty(); }

 private:
  friend class Runtime;
  struct Entry {
    std::string name;
    SceneSource source;
    SceneAhead ahead;
  };
  std::shared_ptr<SceneLoadOperation> enqueue(int index, std::string_view requested);

  std::vector<Entry> entries_;
  std::unique_ptr<Scene> active_ = std::make_unique<Scene>("", -1);
  std::unique_ptr<Scene> persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  std::deque<std::shared_ptr<SceneLoadOperation>> pending_;
};

}  // namespace engine
