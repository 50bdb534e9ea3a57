/*
 * Finds component types, fields and methods by name and calls methods with JSON arguments. Lookups
 * start at the type itself and follow base_ upward, so a derived entry hides a base entry of the
 * same name. Reading a MethodBinding resolves its ids to weak references while the loading context
 * is at hand. invoke later hands those saved references back through a ReadContext of its own, so
 * the binding works long after loading and notices targets that are gone.
 */
#include "engine/core/registry.hpp"

#include "engine/core/log.hpp"

namespace engine {

bool TypeInfo::is_a(std::string_view type_name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t->name_ == type_name) return true;
  return false;
}

const FieldInfo* TypeInfo::field(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const auto& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (auto it = t->methods_.find(name); it != t->methods_.end()) return &it->second;
  return nullptr;
}

// The type's own fields come first, then those of each base, so a name declared at two levels
// appears twice. The pointers lead into fields_ vectors and go stale when a type is registered
// again or gains a field.
std::vector<const FieldInfo*> TypeInfo::all_fields() const {
  std::vector<const FieldInfo*> out;
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const auto& f : t->fields_) out.push_back(&f);
  return out;
}

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry r;
  return r;
}

TypeInfo& TypeRegistry::add_info(std::string name, std::string_view base, std::type_index type) {
  auto& slot = by_name_[name];
  if (!slot) slot = std::make_unique<TypeInfo>();
  TypeInfo& info = *slot;
  info.name_ = std::move(name);
  info.fields_.clear();
  info.methods_.clear();
  info.base_ = nullptr;
  if (!base.empty()) {
    // The base is looked up once, here, so it has to be registered before the derived type. If it
    // is missing, the type is still added, but without inherited fields and methods.
    info.base_ = find(base);
    if (!info.base_) core::log::error("type " + info.name_ + ": base type " + std::string(base) + " is not registered");
  }
  // If the same C++ type is registered under a second name, lookups by type give the newer entry
  // from here on.
  by_type_[type] = &info;
  return info;
}

TypeInfo* TypeRegistry::mutable_of(std::type_index type) {
  auto it = by_type_.find(type);
  // A builder needs a TypeInfo to fill, so an unknown type throws here, where of() returns null.
  if (it == by_type_.end()) throw std::logic_error("type not registered");
  return it->second;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::of(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

// typeid on the reference gives the dynamic type. A subclass that was not registered itself gets
// null, not the info of its base.
const TypeInfo* TypeRegistry::of(const Component& c) const { return of(std::type_index(typeid(c))); }

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, info] : by_name_) out.push_back(name);
  return out;
}

Json call_method(Component& c, std::string_view method, const Json& args, ReadContext& ctx) {
  const TypeInfo* type = c.type_info();
  if (!type) throw SceneDataError("component type is not registered");
  const MethodInfo* m = type->method(method);
  if (!m) throw SceneDataError("no method " + std::string(method) + " on " + type->name());
  // Null counts as an empty list, so a method without parameters can be called without building an
  // array.
  return m->call(c, args.is_null() ? Json::array() : args, ctx);
}

MethodBinding::MethodBinding() : args_(std::make_unique<Json>(Json::array())) {}
MethodBinding::MethodBinding(const MethodBinding& other)
    : target(other.target),
      target_object(other.target_object),
      method(other.method),
      arg_components(other.arg_components),
      arg_objects(other.arg_objects),
      args_(std::make_unique<Json>(other.args())) {}
MethodBinding::MethodBinding(MethodBinding&& other) noexcept = default;
MethodBinding& MethodBinding::operator=(const MethodBinding& other) {
  // The copy is made before anything is replaced, so if copying throws, this binding keeps its old
  // contents.
  if (this != &other) *this = MethodBinding(other);
  return *this;
}
MethodBinding& MethodBinding::operator=(MethodBinding&& other) noexcept = default;
MethodBinding::~MethodBinding() = default;

const Json& MethodBinding::args() const {
  static const Json none = Json::array();
  // A moved-from binding has a null args_, and an empty array stands in for it.
  return args_ ? *args_ : none;
}

void MethodBinding::set_args(const Json& value) { args_ = std::make_unique<Json>(value); }

// Returns true only when the call went through. A vanished target, an unsuitable call on an object
// and a std::exception from the method or its argument codecs are logged and give false.
bool MethodBinding::invoke() const {
  try {
    if (Component* c = target.get()) {
      ReadContext ctx;
      // The keys are the dumped ids that read() stored, so the number 7 is found as 7 and the
      // string "7" with its quotes. An argument whose target has since been destroyed resolves to
      // null.
      ctx.component_by_id = [this](const Json& id) -> Component* {
        auto it = arg_components.find(id.dump());
        return it == arg_components.end() ? nullptr : it->second.get();
      };
      ctx.object_by_id = [this](const Json& id) -> Object* {
        auto it = arg_objects.find(id.dump());
        return it == arg_objects.end() ? nullptr : it->second.get();
      };
      call_method(*c, method, args(), ctx);
      return true;
    }
    if (Object* o = target_object.get()) {
      const Json& a = args();
      if (method == "SetActive" && a.size() == 1 && a[0].is_boolean()) {
        o->set_active(a[0].get<bool>());
        return true;
      }
      core::log::error("binding: objects only offer SetActive(bool), not " + method);
      return false;
    }
    core::log::warning("binding: the target of " + method + " is gone");
  } catch (const std::exception& ex) {
    core::log::error("binding " + method + " failed: " + ex.what());
  }
  return false;
}

void FieldCodec<MethodBinding>::read(const Json& j, MethodBinding& out, ReadContext& ctx) {
  if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string())
    field_type_error("method binding {\"target\": {\"ref\": id}, \"method\": name}", j);
  // Everything is collected in b and moved to out at the end, so an exception on the way leaves
  // out unchanged.
  MethodBinding b;
  b.method = j["method"].get<std::string>();
  if (j.contains("args")) {
    if (!j["args"].is_array()) field_type_error("argument list", j["args"]);
    b.set_args(j["args"]);
    for (const Json& a : b.args()) {
      // Plain values stay as JSON until invoke converts them; only references need resolving now.
      // An id is tried as a component first and as an object second.
      if (!a.is_object() || !a.contains("ref")) continue;
      const std::string key = a["ref"].dump();
      if (ctx.component_by_id && ctx.component_by_id(a["ref"])) {
        b.arg_components[key] = Ref<Component>(ctx.component_by_id(a["ref"]));
      } else if (ctx.object_by_id && ctx.object_by_id(a["ref"])) {
        b.arg_objects[key] = Ref<Object>(ctx.object_by_id(a["ref"]));
      } else {
        throw SceneDataError("dangling reference " + key + " among the arguments of " + b.method);
      }
    }
  }
  const Json& target = j["target"];
  Component* c = nullptr;
  if (target.is_object() && target.contains("ref") && ctx.component_by_id) c = ctx.component_by_id(target["ref"]);
  if (c) {
    const TypeInfo* type = c->type_info();
    const MethodInfo* m = type ? type->method(b.method) : nullptr;
    if (!m) throw SceneDataError("no method " + b.method + " on " + (type ? type->name() : std::string("component")));
    // Checking the count at load reports a wrong binding early: two arguments for a one-parameter
    // method throw here, not at the first invoke.
    if (m->arity != b.args().size())
      throw SceneDataError("method " + b.method + " takes " + std::to_string(m->arity) + " argument(s)");
    b.target = Ref<Component>(c);
  } else {
    // A target that is no component is tried as an object, whose one bindable method is SetActive;
    // its argument is checked in invoke.
    Object* o = read_object_ref(target, ctx);
    if (!o) throw SceneDataError("binding without a target");
    if (b.method != "SetActive") throw SceneDataError("objects only offer SetActive, not " + b.method);
    b.target_object = Ref<Object>(o);
  }
  out = std::move(b);
}

Json FieldCodec<MethodBinding>::write(const MethodBinding& b) {
  // Stays null when the target has been destroyed. The arguments are written with the ids they
  // were read with.
  Json target = nullptr;
  if (b.target) target = component_owner_path(b.target.get());
  else if (b.target_object) target = object_path_or_empty(b.target_object.get());
  return Json{{"target", target}, {"method", b.method}, {"args", b.args()}};
}

}  // namespace engine
