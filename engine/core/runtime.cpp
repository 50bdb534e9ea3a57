/*
 * Drives the program frame by frame: step advances the clock, then runs hooks, starts, updates,
 * routines, destruction and scene loads in a fixed order. Objects entering the world or changing
 * activity pass through activate or deactivate, which call the component steps and keep flags so
 * that on_enable and on_disable stay paired. Destruction is queued and carried out by
 * flush_destroys near the end of the frame, which lets the update pass hold raw pointers.
 * Component code runs inside guarded, so one failing component doesn't stop the others.
 */
#include "engine/core/runtime.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_ahead.hpp"

namespace engine {
namespace {
// The runtime constructed last; the free functions in detail read its clock and give 0 or false
// when there is none.
Runtime* g_current = nullptr;

// Runs one lifecycle step of a component's code. Whatever it throws is logged with the step and
// the object's name ("start of Player failed: ...") and goes no further.
template <class F>
void guarded(const char* step, const Component& c, F&& call) {
  try {
    call();
  } catch (const std::exception& ex) {
    core::log::error(std::string(step) + " of " + (c.object() ? c.object()->name() : std::string("?")) + " failed: " +
                     ex.what());
  } catch (...) {
    core::log::error(std::string(step) + " of " + (c.object() ? c.object()->name() : std::string("?")) + " failed");
  }
}
}  // namespace

namespace detail {
std::uint64_t current_frame() { return g_current ? g_current->time().frame : 0; }
double current_time(bool unscaled) {
  if (!g_current) return 0;
  return unscaled ? g_current->time().unscaled_time : g_current->time().time;
}
bool in_end_of_frame_phase() { return g_current && g_current->in_end_of_frame_phase(); }
}  // namespace detail

namespace {
std::uint64_t g_next_serial = 1;
// A static inside the function is built on first use, whatever the order in which other statics
// are initialized.
std::vector<Runtime*>& live_runtimes() {
  static std::vector<Runtime*> live;
  return live;
}
}  // namespace

Runtime::Runtime() : resources_(std::make_unique<Resources>()), serial_(g_next_serial++) {
  g_current = this;
  live_runtimes().push_back(this);
}

// Looks up by serial rather than address: a HookRef that outlives its runtime finds nothing, even
// if a newer runtime occupies the same memory.
Runtime* Runtime::find_live(std::uint64_t serial) {
  for (Runtime* r : live_runtimes())
    if (r->serial_ == serial) return r;
  return nullptr;
}

HookRef Runtime::add_hook_ref(Phase phase, std::function<void()> fn) {
  HookRef ref;
  ref.runtime_serial_ = serial_;
  ref.id_ = add_hook(phase, std::move(fn));
  return ref;
}

void HookRef::remove() {
  if (id_ == 0) return;
  if (Runtime* r = Runtime::find_live(runtime_serial_)) r->remove_hook(id_);
  id_ = 0;
  runtime_serial_ = 0;
}

Runtime::~Runtime() {
  // Unlisted first, so a HookRef removed during the teardown below finds no runtime and leaves
  // hooks_ alone.
  std::erase(live_runtimes(), this);
  // Routine frames go first so no routine outlives its owner.
  scheduler_.clear();
  // Loads not yet switched to, with their work on other threads, before the resources they use.
  scenes_.pending_.clear();
  for (Scene* scene : {&scenes_.active(), &scenes_.persistent()}) {
    // A copy, because destroying a root takes it out of its scene while this loop runs.
    auto roots = scene->roots_;
    for (auto& r : roots) destroy_now(*r);
  }
  // Cleared again because on_disable and on_destroy code may have started new routines or calls;
  // the same holds after the modules stop.
  scheduler_.clear();
  // Modules still running stop here, while this is still the current runtime.
  context_.clear();
  scheduler_.clear();
  if (g_current == this) g_current = nullptr;
}

// Needs a live runtime; exists() tells whether there is one.
Runtime& Runtime::current() { return *g_current; }
bool Runtime::exists() { return g_current != nullptr; }

int Runtime::add_hook(Phase phase, std::function<void()> fn) {
  const int id = next_hook_id_++;
  hooks_.push_back({id, phase, std::move(fn)});
  return id;
}

void Runtime::remove_hook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Runtime::run_hooks(Phase phase) {
  // The count is fixed on entry, so hooks added by a hook wait for the next run of the phase. The
  // second bound in the loop covers hooks removed meanwhile.
  const std::size_t n = hooks_.size();
  for (std::size_t i = 0; i < n && i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase) continue;
    // Copied before the call, since the hook may remove itself or make the vector reallocate.
    auto fn = hooks_[i].fn;
    fn();
  }
}

void Runtime::step(float dt) {
  // Scaled and real time advance side by side: with dt 0.02 and scale 0.5, time gains 0.01 and
  // unscaled_time 0.02.
  time_.unscaled_delta = dt;
  time_.delta = dt * time_.scale;
  time_.unscaled_time += dt;
  time_.time += time_.delta;
  ++time_.frame;

  run_hooks(Phase::input);
  run_starts();
  run_updates(false);
  scheduler_.step_routines(time_);
  scheduler_.step_timed_calls(time_);
  run_hooks(Phase::animate);
  run_updates(true);
  run_hooks(Phase::render);
  {
    // The destructor resets the flag even when a routine step throws, as step_logged carries on
    // with later frames. While it is set, awaiting end_of_frame sets the wake frame to the next
    // one, so a loop around it isn't due twice in one frame.
    struct EndOfFramePhase {
      bool& flag;
      ~EndOfFramePhase() { flag = false; }
    } phase{in_end_of_frame_ = true};
    scheduler_.step_end_of_frame(time_);
  }
  flush_destroys();
  process_scene_loads();
  // The second flush takes what awake and on_enable code of a new scene queued, before the finish
  // hooks run.
  flush_destroys();
  run_hooks(Phase::finish);
}

// An exception abandons the rest of the frame, but the clock and frame number have already
// advanced.
bool Runtime::step_logged(float dt) {
  try {
    step(dt);
    return true;
  } catch (const std::exception& e) {
    core::log::error("frame " + std::to_string(time_.frame) + " failed: " + e.what());
  } catch (...) {
    core::log::error("frame " + std::to_string(time_.frame) + " failed");
  }
  return false;
}

// ---- lookups ----

bool Runtime::for_each_object_until(const std::function<bool(Object&)>& f, bool include_inactive) const {
  std::function<bool(Object&)> walk = [&](Object& o) -> bool {
    // An inactive object hides its whole subtree, so an active child below it isn't visited
    // either.
    if (!include_inactive && !o.active_self()) return false;
    if (f(o)) return true;
    for (std::size_t i = 0; i < o.children_.size(); ++i)
      if (walk(*o.children_[i])) return true;
    return false;
  };
  // The active scene is walked before the persistent one. Loops go by index because f may add
  // roots or children.
  for (Scene* scene : {scenes_.active_.get(), scenes_.persistent_.get()})
    for (std::size_t i = 0; i < scene->roots_.size(); ++i)
      if (walk(*scene->roots_[i])) return true;
  return false;
}

void Runtime::for_each_object(const std::function<void(Object&)>& f, bool include_inactive) const {
  for_each_object_until([&](Object& o) {
    f(o);
    return false;
  }, include_inactive);
}

Object* Runtime::find_with_tag(std::string_view tag) const {
  Object* found = nullptr;
  // The assignment inside the condition stores the match and is true as a non-null pointer, which
  // ends the walk.
  for_each_object_until([&](Object& o) { return o.compare_tag(tag) && (found = &o); }, false);
  return found;
}

std::vector<Object*> Runtime::find_all_with_tag(std::string_view tag) const {
  std::vector<Object*> out;
  for_each_object([&](Object& o) {
    if (o.compare_tag(tag)) out.push_back(&o);
  });
  return out;
}

Object* Runtime::find_root(std::string_view name) const {
  if (Object* o = scenes_.active_->find_root(name)) return o;
  return scenes_.persistent_->find_root(name);
}

// ---- lifecycle ----

void Runtime::wake(Component& c) {
  // May be called repeatedly: awake runs once per component, on_enable once per period of being
  // enabled. Flags are set before the calls, so a nested wake doesn't repeat a step. A disabled
  // component on an active object still gets awake.
  if (c.destroyed_ || c.destroy_pending_) return;
  Object* o = c.object_;
  if (!o || !o->in_world() || !o->active_in_hierarchy()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    guarded("awake", c, [&] { c.awake(); });
  }
  // Activity is tested again because awake may have switched the object off.
  if (c.enabled_ && !c.enable_called_ && o->active_in_hierarchy()) {
    c.enable_called_ = true;
    guarded("on_enable", c, [&] { c.on_enable(); });
    if (!c.started_ && !c.start_queued_) {
      c.start_queued_ = true;
      pending_starts_.push_back(c.weak_from_this());
    }
  }
}

void Runtime::activate(Object& object) {
  if (!object.active_self() || !object.in_world()) return;
  // Components first, then children; indices because steps may add to the lists.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    // Tested on each pass, as the step just run may have deactivated this object or a parent.
    if (!object.active_in_hierarchy()) return;
    auto keep = object.components_[i];
    wake(*keep);
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    if (!object.active_in_hierarchy()) return;
    auto keep = object.children_[i];
    activate(*keep);
  }
}

// Called for the object whose activity went off; children that were already
// inactive by their own flag are skipped.
void Runtime::deactivate(Object& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto keep = object.components_[i];
    Component& c = *keep;
    // Routines stop here whether or not the component was enabled; switching off just the
    // component, in on_component_enabled, leaves them running.
    scheduler_.stop_all(&c);
    if (c.enable_called_) {
      // Cleared before the call, so a nested deactivation can't call on_disable twice.
      c.enable_called_ = false;
      guarded("on_disable", c, [&] { c.on_disable(); });
    }
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    auto keep = object.children_[i];
    if (keep->active_self()) deactivate(*keep);
  }
}

void Runtime::on_entered_world(Object& object) {
  if (object.active_in_hierarchy()) activate(object);
}

void Runtime::on_activity_changed(Object& object, bool now_active) {
  if (now_active) {
    activate(object);
  } else {
    deactivate(object);
  }
}

void Runtime::on_component_added(Component& component) { wake(component); }

void Runtime::on_component_enabled(Component& c, bool enabled) {
  if (enabled) {
    wake(c);
  } else if (c.enable_called_) {
    c.enable_called_ = false;
    guarded("on_disable", c, [&] { c.on_disable(); });
  }
}

void Runtime::run_starts() {
  // Starts queued while starting run in the next frame's pass.
  auto batch = std::move(pending_starts_);
  pending_starts_.clear();
  for (auto& weak : batch) {
    auto c = weak.lock();
    if (!c) continue;
    // Cleared before the activity test: a component that is off at this point loses its place, and
    // the next on_enable in wake queues it again.
    c->start_queued_ = false;
    if (c->started_ || !c->is_active_and_enabled()) continue;
    c->started_ = true;
    guarded("start", *c, [&] { c->start(); });
  }
}

void Runtime::run_updates(bool late) {
  // Components are collected first and called afterwards, so updates may change the tree freely.
  // Components added during the pass aren't in the list, and those switched off by an earlier
  // update are skipped by the test below.
  update_list_.clear();
  for_each_object_until([this](Object& o) {
    for (auto& c : o.components_)
      if (c->started_ && c->enabled_) update_list_.push_back(c.get());
    return false;
  }, false);
  for (Component* c : update_list_) {
    // Everything in the list stays alive until the end of the frame.
    if (!c->is_active_and_enabled() || !c->started_) continue;
    if (late) {
      guarded("late_update", *c, [&] { c->late_update(); });
    } else {
      guarded("update", *c, [&] { c->update(); });
    }
  }
  update_list_.clear();
}

// ---- destruction ----

void Runtime::queue_destroy(Object& object) { pending_object_destroys_.push_back(object.weak_from_this()); }

void Runtime::queue_destroy(Component& component) {
  pending_component_destroys_.push_back(component.weak_from_this());
}

void Runtime::destroy_component_now(Component& c) {
  if (c.destroyed_) return;
  scheduler_.stop_all(&c);
  scheduler_.cancel_calls(&c);
  if (c.enable_called_) {
    c.enable_called_ = false;
    guarded("on_disable", c, [&] { c.on_disable(); });
  }
  // A component that never awoke gets no on_destroy, so on_destroy can rely on awake having been
  // called.
  if (c.awoken_) {
    guarded("on_destroy", c, [&] { c.on_destroy(); });
  }
  c.destroyed_ = true;
  // Repeated because on_disable and on_destroy may have started routines or calls, which must not
  // run for a destroyed component.
  scheduler_.stop_all(&c);
  scheduler_.cancel_calls(&c);
}

void Runtime::destroy_now(Object& object) {
  // Holds the object through its own removal, as detaching may drop the last other reference. The
  // object must therefore be owned by a shared_ptr.
  auto keep = object.shared_from_this();
  // Deactivating the subtree first gives its enabled components their on_disable before the first
  // on_destroy runs. An object that is already inactive had this when it went off.
  if (object.in_world() && object.active_in_hierarchy()) deactivate(object);
  object.visit([this](Object& o) {
    o.destroy_pending_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      auto c = o.components_[i];
      destroy_component_now(*c);
    }
  });
  object.detach_from_parent();
  object.set_scene_recursive(nullptr);
  // Releasing the tree: children go with it.
  object.visit([](Object& o) { o.components_.clear(); });
  object.children_.clear();
}

void Runtime::flush_destroys() {
  // Loops until both queues are empty, because on_destroy code may queue further targets. Each
  // queue is moved out first so that such additions don't alter the batch being walked.
  while (!pending_object_destroys_.empty() || !pending_component_destroys_.empty()) {
    auto components = std::move(pending_component_destroys_);
    pending_component_destroys_.clear();
    for (auto& weak : components) {
      auto c = weak.lock();
      if (!c || c->destroyed_) continue;
      destroy_component_now(*c);
      if (Object* o = c->object_) std::erase(o->components_, c);
    }
    auto objects = std::move(pending_object_destroys_);
    pending_object_destroys_.clear();
    for (auto& weak : objects) {
      if (auto o = weak.lock()) destroy_now(*o);
    }
  }
}

// ---- scenes ----

void Runtime::process_scene_loads() {
  // Loads are handled strictly in order: one that waits for its ahead job or for activation also
  // holds back those behind it.
  while (!scenes_.pending_.empty()) {
    auto op = scenes_.pending_.front();
    // Once built, the roots are kept, so a load held back by allow_scene_activation isn't built
    // again each frame.
    if (!op->prepared_) {
      const auto& entry = scenes_.entries_[static_cast<std::size_t>(op->build_index_)];
      if (op->ahead_ && entry.ahead) {
        if (!op->ahead_job_) op->ahead_job_ = std::make_shared<SceneAheadJob>(entry.ahead, *resources_);
        if (!op->ahead_job_->done()) return;  // again next frame
        op->ahead_job_.reset();
      }
      try {
        op->roots_ = scenes_.entries_[static_cast<std::size_t>(op->build_index_)].source();
        op->prepared_ = true;
        // Stays at 0.9 while activation is held back; switch_scene sets 1.
        op->progress_ = 0.9f;
      } catch (const std::exception& ex) {
        op->error_ = ex.what();
        // A failed load counts as done with its error set; the current scene stays and the next
        // load gets its turn.
        op->done_ = true;
        core::log::error("Scene '" + op->scene_name_ + "' couldn't be loaded: " + ex.what());
        scenes_.pending_.pop_front();
        continue;
      }
    }
    if (!op->allow_scene_activation) return;
    scenes_.pending_.pop_front();
    switch_scene(*op);
  }
}

void Runtime::switch_scene(SceneLoadOperation& op) {
  // Only the active scene's roots are destroyed; objects in the persistent scene carry over. The
  // new roots were built before this, so they already hold their assets when the cache is emptied.
  auto old_roots = scenes_.active_->roots_;
  for (auto& r : old_roots) destroy_now(*r);
  flush_destroys();
  // Assets only the old scene used go with it; what live objects hold stays alive.
  resources_->clear_cache();
  scenes_.active_ = std::make_unique<Scene>(op.scene_name_, op.build_index_);
  Scene& scene = *scenes_.active_;
  scene.roots_ = std::move(op.roots_);
  // Must come before on_entered_world, since wake ignores objects that aren't in the world.
  for (auto& r : scene.roots_) r->set_scene_recursive(&scene);
  op.progress_ = 1.0f;
  // Set before the new objects wake, so their awake code already sees the load as finished.
  op.done_ = true;
  // Goes by index and holds each root, because awake code may add or remove roots.
  for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
    auto keep = scene.roots_[i];
    on_entered_world(*keep);
  }
}

}  // namespace engine
