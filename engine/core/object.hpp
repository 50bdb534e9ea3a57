#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Component;
class Scene;

// A scene object: name, tag, layer, active flag, children, transform and components.
class Object : public std::enable_shared_from_this<Object> {
 public:
  // A detached object; it joins the world when parented to an object of a scene or
  // added to a scene as a root.
  static std::shared_ptr<Object> create(std::string name = "Object");
  // Creates an object as a root of the active scene (or under `parent`) and runs its lifecycle.
  static Object* spawn(std::string name, Object* parent = nullptr);
  ~Object();

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  // Activity
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const;
  void set_active(bool active);

  // Hierarchy
  Object* parent() const { return parent_; }
  Object* root();
  const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
  std::size_t child_count() const { return children_.size(); }
  Object* child(std::size_t index) const;
  // Moves under `parent` (nullptr: a root of the scene it is in, or the active scene).
  // With keep_world the world position, rotation and scale are kept.
  void set_parent(Object* parent, bool keep_world = false);
  int sibling_index() const;
  void set_sibling_index(int index);
  void set_as_last_sibling();
  void set_as_first_sibling();
  bool is_child_of(const Object* ancestor) const;
  // A direct child by name.
  Object* find_child(std::string_view name) const;
  // A descendant by relative path "a/b/c".
  Object* find(std::string_view path) const;
  // Names from the root to this object joined by "/".
  std::string full_path() const;

  // Transform
  Transform& transform() { return transform_; }
  const Transform& local() const { return transform_; }
  Affine local_matrix() const;
  Affine world_matrix() const;
  Vec3 world_position() const;
  void set_world_position(Vec3 p);
  float world_rotation_z() const;
  Vec3 lossy_scale() const;
  std::optional<RectTransform>& rect() { return rect_; }
  const std::optional<RectTransform>& rect() const { return rect_; }

  // Components
  template <class T, class... Args>
  T* add_component(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach_component(std::move(c));
    return raw;
  }
  Component* attach_component(std::shared_ptr<Component> component);
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* get_component() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy()) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const {
    std::vector<T*> out;
    collect_in_children<T>(out, include_inactive);
    return out;
  }
  template <class T>
  T* get_component_in_parent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->get_component<T>()) return t;
    return nullptr;
  }

  // Lifetime
  // Destroyed at the end of the frame, with its children.
  void destroy();
  bool is_destroy_pending() const { return destroy_pending_; }
  // Survives scene loads; moves the object to the root of the persistent scene.
  void dont_destroy_on_load();
  Scene* scene() const { return scene_; }
  bool in_world() const { return scene_ != nullptr; }
  Ref<Object> ref() { return Ref<Object>(weak_from_this()); }

  // Walks this object and every descendant, parents first.
  template <class F>
  void visit(F&& f) {
    f(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->visit(f);
  }

 private:
  friend class Scene;
  friend class Runtime;
  friend class Component;
  explicit Object(std::string name) : name_(std::move(name)) {}

  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->collect_in_children<T>(out, include_inactive);
  }

  void set_scene_recursive(Scene* scene);
  std::shared_ptr<Object> detach_from_parent();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool destroy_pending_ = false;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::shared_ptr<Object>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Transform transform_;
  std::optional<RectTransform> rect_;
};

}  // namespace engine
