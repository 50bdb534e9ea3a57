/*
 * Describes component types at run time, so that scene data and automation can reach C++ members
 * by name. TypeRegistry::add prepares a TypeInfo and returns a TypeBuilder, whose chained calls
 * fill it with functions that take a Component& and JSON. Those functions cast the component to T,
 * convert values through FieldCodec and use the captured member pointer or accessor. The cast is
 * static and unchecked, so a FieldInfo or MethodInfo may be used only on a component of the type
 * it was registered for or a type derived from it.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/method_binding.hpp"

namespace engine {

// One named value of a component. `kind` is the label its codec gives the value type; write takes
// a non-const component because property getters receive a T&.
struct FieldInfo {
  std::string name;
  std::string kind;
  std::function<void(Component&, const Json&, ReadContext&)> read;
  std::function<Json(Component&)> write;
};

struct MethodInfo {
  std::string name;
  // The exact number of arguments that call accepts. Default arguments of the C++ method do not
  // count, since a member pointer does not carry them.
  std::size_t arity = 0;
  // args is a JSON array; the result is JSON (null for void).
  std::function<Json(Component&, const Json& args, ReadContext&)> call;
};

class TypeInfo {
 public:
  const std::string& name() const { return name_; }
  const TypeInfo* base() const { return base_; }
  bool is_a(std::string_view type_name) const;
  // Fields and methods of this type and its bases.
  const FieldInfo* field(std::string_view name) const;
  const MethodInfo* method(std::string_view name) const;
  std::vector<const FieldInfo*> all_fields() const;
  // add() sets a factory only for a concrete type with a default constructor, so an abstract base
  // can be looked up and inherited from while create() returns null for it.
  bool creatable() const { return static_cast<bool>(factory_); }
  std::shared_ptr<Component> create() const { return factory_ ? factory_() : nullptr; }

 private:
  friend class TypeRegistry;
  template <class T>
  friend class TypeBuilder;
  std::string name_;
  // Not owned. It stays valid because the registry keeps each TypeInfo at a fixed address behind a
  // unique_ptr.
  const TypeInfo* base_ = nullptr;
  std::function<std::shared_ptr<Component>()> factory_;
  std::vector<FieldInfo> fields_;
  // std::less<> allows lookup by string_view without building a std::string.
  std::map<std::string, MethodInfo, std::less<>> methods_;
};

namespace detail {
// The type that stores an argument: a const std::string& parameter becomes a std::string that the
// codec can write into.
template <class Arg>
using arg_value_t = std::remove_cvref_t<Arg>;

template <class R>
Json to_json_result(R&& r) {
  return FieldCodec<std::remove_cvref_t<R>>::write(r);
}
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // C is deduced apart from T because a pointer to an inherited member has the base's type: &T::x
  // is an M Base::* when x is declared in Base.
  template <class M, class C>
  TypeBuilder& field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldCodec<M>::kind;
    f.read = [member](Component& c, const Json& j, ReadContext& ctx) {
      FieldCodec<M>::read(j, static_cast<T&>(c).*member, ctx);
    };
    f.write = [member](Component& c) -> Json { return FieldCodec<M>::write(static_cast<T&>(c).*member); };
    // Fields keep their order of registration; if a name is added twice, TypeInfo::field finds the
    // first.
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  // A field through accessors (properties).
  template <class V>
  TypeBuilder& property(std::string name, std::function<V(T&)> get, std::function<void(T&, V)> set) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldCodec<V>::kind;
    f.read = [set](Component& c, const Json& j, ReadContext& ctx) {
      // V must be default-constructible. The setter runs after the codec has filled v, so a read
      // that throws never reaches the component.
      V v{};
      FieldCodec<V>::read(j, v, ctx);
      set(static_cast<T&>(c), std::move(v));
    };
    f.write = [get](Component& c) -> Json { return FieldCodec<V>::write(get(static_cast<T&>(c))); };
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  template <class R, class C, class... Args>
  TypeBuilder& method(std::string name, R (C::*fn)(Args...)) {
    static_assert(std::is_base_of_v<C, T>);
    MethodInfo m;
    // Copied, not moved, because name is still needed as the map key below.
    m.name = name;
    m.arity = sizeof...(Args);
    m.call = [fn](Component& c, const Json& args, ReadContext& ctx) -> Json {
      return invoke_with(static_cast<T&>(c), fn, args, ctx, std::index_sequence_for<Args...>{});
    };
    // A later method of the same name replaces the earlier one, so C++ overloads need different
    // names here.
    info_.methods_[std::move(name)] = std::move(m);
    return *this;
  }

  template <class R, class C, class... Args>
  TypeBuilder& method(std::string name, R (C::*fn)(Args...) const) {
    static_assert(std::is_base_of_v<C, T>);
    MethodInfo m;
    m.name = name;
    m.arity = sizeof...(Args);
    m.call = [fn](Component& c, const Json& args, ReadContext& ctx) -> Json {
      return invoke_with(static_cast<T&>(c), fn, args, ctx, std::index_sequence_for<Args...>{});
    };
    info_.methods_[std::move(name)] = std::move(m);
    return *this;
  }

 private:
  // Passes fn on so that overload resolution picks the const or non-const invoke_member, which
  // then deduces R and Args from the pointer.
  template <class Fn, std::size_t... I>
  static Json invoke_with(T& self, Fn fn, const Json& args, ReadContext& ctx, std::index_sequence<I...> seq) {
    return invoke_member(self, fn, args, ctx, seq);
  }

  template <class R, class C, class... Args, std::size_t... I>
  static Json invoke_member(T& self, R (C::*fn)(Args...) const, const Json& args, ReadContext& ctx,
                            std::index_sequence<I...>) {
    return call_unpacked<R, Args...>(args, ctx, [&](auto&&... a) -> R { return (self.*fn)(a...); },
                                     std::index_sequence<I...>{});
  }

  template <class R, class C, class... Args, std::size_t... I>
  static Json invoke_member(T& self, R (C::*fn)(Args...), const Json& args, ReadContext& ctx,
                            std::index_sequence<I...>) {
    return call_unpacked<R, Args...>(args, ctx, [&](auto&&... a) -> R { return (self.*fn)(a...); },
                                     std::index_sequence<I...>{});
  }

  template <class R, class... Args, class F, std::size_t... I>
  static Json call_unpacked(const Json& args, ReadContext& ctx, F&& call, std::index_sequence<I...>) {
    // The count has to be checked before args[I] is read below.
    if (!args.is_array() || args.size() != sizeof...(Args))
      throw SceneDataError("expected " + std::to_string(sizeof...(Args)) + " argument(s)");
    // All arguments are converted, left to right, before the call. For a method (int, float), [2,
    // 0.5] fills the tuple with 2 and 0.5; if a codec throws, the method does not run at all.
    std::tuple<detail::arg_value_t<Args>...> values{};
    (FieldCodec<detail::arg_value_t<Args>>::read(args[I], std::get<I>(values), ctx), ...);
    if constexpr (std::is_void_v<R>) {
      // The tuple elements are passed as lvalues, so a parameter may be a value or an lvalue
      // reference but not an rvalue reference. What a method writes into a reference parameter is
      // dropped.
      call(std::get<I>(values)...);
      return nullptr;
    } else {
      return detail::to_json_result(call(std::get<I>(values)...));
    }
  }

  TypeInfo& info_;
};

// Every component type by the name scene data uses.
class TypeRegistry {
 public:
  static TypeRegistry& global();

  // Registers T under `name` with the registered base type `base` ("" for none). A name
  // registered again keeps its TypeInfo (bases and lookups stay valid) and gets the new
  // fields and methods in place of the old, so repeating a module's registration is harmless.
  template <class T>
  TypeBuilder<T> add(std::string name, std::string_view base = {}) {
    TypeInfo& info = add_info(std::move(name), base, std::type_index(typeid(T)));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      // make_shared sets up weak_from_this, which Ref needs to build a reference from a raw
      // component pointer.
      info.factory_ = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    }
    return TypeBuilder<T>(info);
  }
  // Further fields or methods for a type registered before.
  template <class T>
  TypeBuilder<T> extend() {
    // Adds to the existing entries without clearing them, and throws std::logic_error if T was
    // never added.
    return TypeBuilder<T>(*mutable_of(std::type_index(typeid(T))));
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* of(const Component& c) const;
  const TypeInfo* of(std::type_index type) const;
  std::vector<std::string> names() const;

 private:
  TypeInfo& add_info(std::string name, std::string_view base, std::type_index type);
  TypeInfo* mutable_of(std::type_index type);
  // Owns the TypeInfos. Being sorted, it makes names() come out in alphabetical order.
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
  // Points to the TypeInfos owned by by_name_.
  std::map<std::type_index, TypeInfo*> by_type_;
};

// Calls a registered method by name on a component (automation and bindings).
Json call_method(Component& c, std::string_view method, const Json& args, ReadContext& ctx);

}  // namespace engine
