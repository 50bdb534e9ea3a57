/*
 * Implements the object tree: ownership, activity, ordering, lookup by path, and 2D transforms
 * combined through the parents. An object is owned by one list, either its parent's children or
 * its scene's roots, and moves take it out of one list before adding it to another. Each change
 * that may alter whether the object is in the world or active compares the state before and after,
 * and tells the Runtime only about a real difference. The links are complete before the Runtime is
 * told, so its handlers see the new tree.
 */
#include "engine/core/object.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/component.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

namespace engine {

std::shared_ptr<Object> Object::create(std::string name) {
  return std::shared_ptr<Object>(new Object(std::move(name)));
}

// The returned pointer does not own the object; the parent's or scene's list does. Under a parent
// without a scene the object stays unannounced until it later enters one.
Object* Object::spawn(std::string name, Object* parent) {
  auto obj = create(std::move(name));
  Object* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(obj);
    if (parent->scene_) {
      raw->set_scene_recursive(parent->scene_);
      Runtime::current().on_entered_world(*raw);
    }
  } else {
    Scene& scene = Runtime::current().scenes().active();
    scene.roots_.push_back(obj);
    raw->set_scene_recursive(&scene);
    Runtime::current().on_entered_world(*raw);
  }
  return raw;
}

Object::~Object() = default;

// One inactive ancestor is enough to make the whole branch below it inactive, whatever the
// objects' own flags say.
bool Object::active_in_hierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_self_) return false;
  return true;
}

void Object::set_active(bool active) {
  if (active_self_ == active) return;
  // The effective state is compared, not the flag. Switching an object under an inactive parent
  // stores the flag but announces nothing.
  const bool was = in_world() && active_in_hierarchy();
  active_self_ = active;
  const bool now = in_world() && active_in_hierarchy();
  if (was != now) Runtime::current().on_activity_changed(*this, now);
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Object* Object::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// Unlinks the object and hands its ownership to the caller, who must put it in a new list. scene_
// is left as it was, because callers still read it to see where the object came from.
std::shared_ptr<Object> Object::detach_from_parent() {
  std::vector<std::shared_ptr<Object>>* list = nullptr;
  if (parent_) {
    list = &parent_->children_;
  } else if (scene_) {
    list = &scene_->roots_;
  }
  std::shared_ptr<Object> self;
  if (list) {
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    if (it != list->end()) {
      // Copied before the erase: the list may hold the last owner, and erasing first could destroy
      // the object in the middle of this call.
      self = *it;
      list->erase(it);
    }
  }
  if (!self) self = shared_from_this();
  parent_ = nullptr;
  return self;
}

void Object::set_parent(Object* parent, bool keep_world) {
  // A null parent counts as already done only if the object is in a scene. A loose object goes on
  // and can become a root.
  if (parent == parent_ && (parent || scene_)) return;
  // Moving an object under itself or its own descendant would form a loop, and the walks up the
  // parents would never end.
  if (parent && (parent == this || parent->is_child_of(this))) return;
  // Pose and activity are taken before detaching, since both depend on the old parent.
  const Affine world = world_matrix();
  const bool was_in_world = in_world();
  const bool was_active = was_in_world && active_in_hierarchy();

  auto self = detach_from_parent();
  Scene* target_scene = nullptr;
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(self);
    target_scene = parent->scene_;
  } else {
    // An object without a parent stays in its own scene; only a loose one joins the active scene.
    target_scene = scene_ ? scene_ : (Runtime::exists() ? &Runtime::current().scenes().active() : nullptr);
    if (target_scene) target_scene->roots_.push_back(self);
  }
  set_scene_recursive(target_scene);

  if (keep_world) {
    const Affine parent_inv = parent ? parent->world_matrix().inverse() : Affine{};
    // From world = parent * local follows local = inverse(parent) * world.
    const Affine local = parent_inv * world;
    transform_.position = {local.tx, local.ty, local.tz};
    const float sx = std::sqrt(local.a * local.a + local.b * local.b);
    const float det = local.a * local.d - local.b * local.c;
    // The sign of the determinant goes into y, so mirroring survives. With a=0, b=2, c=-3, d=0 the
    // result is sx = 2, det = 6, sy = 3 and an angle of 90 degrees. A zero sx gives 0 instead of a
    // division by zero.
    const float sy = sx > 0 ? det / sx : 0;
    transform_.rotation.z = std::atan2(local.b, local.a) / kDegToRad;
    transform_.scale.x = sx;
    transform_.scale.y = sy;
  }

  const bool now_in_world = in_world();
  const bool now_active = now_in_world && active_in_hierarchy();
  if (!Runtime::exists()) return;
  // Entering the world is announced instead of an activity change, not in addition to it.
  if (!was_in_world && now_in_world) {
    Runtime::current().on_entered_world(*this);
  } else if (was_active != now_active) {
    Runtime::current().on_activity_changed(*this, now_active);
  }
}

// The whole branch must carry the same scene pointer, so children are updated too.
void Object::set_scene_recursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->set_scene_recursive(scene);
}

int Object::sibling_index() const {
  const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return 0;
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::set_sibling_index(int index) {
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list || list->empty()) return;
  const int from = sibling_index();
  // Clamping accepts any int: negative values mean first, large ones last.
  const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (from == to) return;
  auto self = (*list)[static_cast<std::size_t>(from)];
  list->erase(list->begin() + from);
  // The target position counts after the removal: moving A to 2 in [A, B, C] leaves [B, C], then
  // gives [B, C, A].
  list->insert(list->begin() + to, self);
}

// The large index relies on the clamp in set_sibling_index to mean the end of the list.
void Object::set_as_last_sibling() { set_sibling_index(1 << 30); }
void Object::set_as_first_sibling() { set_sibling_index(0); }

// True at any depth, but an object is not its own child, as the walk starts at the parent.
bool Object::is_child_of(const Object* ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

// Looks at direct children only; among equal names the first in sibling order wins.
Object* Object::find_child(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Walks down one name per step, relative to this object. Empty parts are skipped, so
// "/Panel//Title" equals "Panel/Title", and an empty path gives the object itself.
Object* Object::find(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty()) {
      cur = cur->find_child(part);
      if (!cur) return nullptr;
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Object*>(cur);
}

std::string Object::full_path() const {
  std::string path = name_;
  for (const Object* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
  return path;
}

Affine Object::local_matrix() const {
  return Affine::from_trs(transform_.position, transform_.rotation.z, transform_.scale);
}

// Each parent is multiplied on the left, so a point passes through the object's own transform
// first and the root's last. Nothing is cached; the cost grows with depth.
Affine Object::world_matrix() const {
  Affine m = local_matrix();
  for (const Object* o = parent_; o; o = o->parent_) m = o->local_matrix() * m;
  return m;
}

Vec3 Object::world_position() const {
  const Affine m = world_matrix();
  return {m.tx, m.ty, m.tz};
}

void Object::set_world_position(Vec3 p) {
  if (!parent_) {
    transform_.position = p;
    return;
  }
  // The position is stored relative to the parent, so the world point is taken back through the
  // parent's matrix.
  const Affine inv = parent_->world_matrix().inverse();
  transform_.position = inv.apply(p);
}

// A plain sum of angles, not wrapped: 200 under 200 gives 400.
float Object::world_rotation_z() const {
  float r = 0;
  for (const Object* o = this; o; o = o->parent_) r += o->transform_.rotation.z;
  return r;
}

// Multiplies axis by axis and ignores rotation between the levels.
Vec3 Object::lossy_scale() const {
  Vec3 s{1, 1, 1};
  for (const Object* o = this; o; o = o->parent_) {
    s.x *= o->transform_.scale.x;
    s.y *= o->transform_.scale.y;
    s.z *= o->transform_.scale.z;
  }
  return s;
}

Component* Object::attach_component(std::shared_ptr<Component> component) {
  Component* raw = component.get();
  // The owner is set before the Runtime hears of the component, as its object(), name() and
  // transform() depend on it.
  raw->object_ = this;
  components_.push_back(std::move(component));
  if (in_world() && Runtime::exists()) Runtime::current().on_component_added(*raw);
  return raw;
}

void Object::destroy() {
  // The flag makes repeated calls harmless, so an object is queued once. Nothing is freed here;
  // the Runtime handles the queue.
  if (destroy_pending_) return;
  destroy_pending_ = true;
  if (Runtime::exists()) Runtime::current().queue_destroy(*this);
}

void Object::dont_destroy_on_load() {
  if (!Runtime::exists()) return;
  Scene& persistent = Runtime::current().scenes().persistent();
  if (!parent_ && scene_ == &persistent) return;
  // Read while the old parent still counts: leaving an inactive parent can make the object active,
  // which is the change announced below.
  const bool was_active = in_world() && active_in_hierarchy();
  auto self = detach_from_parent();
  persistent.roots_.push_back(self);
  const bool was_in_world = in_world();
  set_scene_recursive(&persistent);
  if (!was_in_world) {
    Runtime::current().on_entered_world(*this);
  } else if (!was_active && active_in_hierarchy()) {
    Runtime::current().on_activity_changed(*this, true);
  }
}

}  // namespace engine
