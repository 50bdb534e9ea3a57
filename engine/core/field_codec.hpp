/*
 * Defines how each field type is read from JSON and written back, chosen at compile time through
 * specialisations of FieldCodec. Containers call the codec of their element type, so nested lists
 * and tables work without extra code, and they hand the same ReadContext down to the references
 * inside. Readers report bad input by throwing SceneDataError, and each codec's kind is the word
 * used for the expected type in those messages. Writers need no context: they give references as
 * hierarchy paths rather than ids.
 */
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/field_codec_fwd.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class Resources;

// Bad scene data: the message names the file and the object path.
class SceneDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a field reader needs besides its JSON value.
struct ReadContext {
  // Any of these lookups may be left empty. The reference readers test them before use and throw,
  // or refuse the path form, when one is missing.
  std::function<Object*(const Json& id)> object_by_id;
  std::function<Component*(const Json& id)> component_by_id;
  std::function<Object*(const std::string& path)> object_by_path;  // automation arguments
  Resources* resources = nullptr;
};

// Being noreturn lets a reader go straight on after a failed check: the lines below it run only
// with a value of the right type.
[[noreturn]] void field_type_error(const char* expected, const Json& got);


// bool counts as arithmetic in C++, so it is excluded here and gets its own codec; otherwise both
// would claim it.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* kind = std::is_integral_v<T> ? "integer" : "number";
  static void read(const Json& j, T& out, ReadContext&) {
    if (!j.is_number()) field_type_error(kind, j);
    if constexpr (std::is_integral_v<T>) {
      // A whole number written with a fraction is still a float in JSON: 2.0 is refused for an int
      // field, while 2 is accepted for a float field.
      if (!j.is_number_integer() && !j.is_number_unsigned()) field_type_error(kind, j);
    }
    out = j.get<T>();
  }
  static Json write(const T& v) { return v; }
};

// Strict on purpose of type: 0, 1 and "true" are errors, not converted.
template <>
struct FieldCodec<bool> {
  static constexpr const char* kind = "bool";
  static void read(const Json& j, bool& out, ReadContext&) {
    if (!j.is_boolean()) field_type_error(kind, j);
    out = j.get<bool>();
  }
  static Json write(const bool& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* kind = "text";
  static void read(const Json& j, std::string& out, ReadContext&) {
    if (!j.is_string()) field_type_error(kind, j);
    out = j.get<std::string>();
  }
  static Json write(const std::string& v) { return v; }
};

// Enums travel as their underlying number, not as a name. Renumbering the enumerators therefore
// changes the meaning of data already written.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr const char* kind = "enum";
  static void read(const Json& j, T& out, ReadContext&) {
    if (!j.is_number_integer()) field_type_error(kind, j);
    out = static_cast<T>(j.get<std::underlying_type_t<T>>());
  }
  static Json write(const T& v) { return static_cast<std::underlying_type_t<T>>(v); }
};

void read_floats(const Json& j, float* out, std::size_t n, const char* kind);

template <>
struct FieldCodec<Vec2> {
  static constexpr const char* kind = "vec2";
  static void read(const Json& j, Vec2& v, ReadContext&) {
    float f[2];
    read_floats(j, f, 2, kind);
    v = {f[0], f[1]};
  }
  static Json write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
  static constexpr const char* kind = "vec3";
  static void read(const Json& j, Vec3& v, ReadContext&) {
    // Two numbers are enough for a flat position: [3, 4] becomes {3, 4, 0}. Writing gives three
    // numbers in every case.
    if (j.is_array() && j.size() == 2) {
      float f[2];
      read_floats(j, f, 2, kind);
      v = {f[0], f[1], 0};
      return;
    }
    float f[3];
    read_floats(j, f, 3, kind);
    v = {f[0], f[1], f[2]};
  }
  static Json write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

// Colours: [r,g,b] or [r,g,b,a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static constexpr const char* kind = "colour";
  static void read(const Json& j, Color& c, ReadContext&);
  static Json write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

// References to objects and components of the same document: {"ref": id} or null.
std::string object_path_or_empty(const Object* o);
std::string component_owner_path(const Component* c);
Object* read_object_ref(const Json& j, ReadContext& ctx);
Component* read_component_ref(const Json& j, ReadContext& ctx);

// A null reference is read from and written as JSON null; a set one is written as the object's
// full path, such as "Root/Panel".
template <>
struct FieldCodec<Ref<Object>> {
  static constexpr const char* kind = "object reference";
  static void read(const Json& j, Ref<Object>& out, ReadContext& ctx) { out = Ref<Object>(read_object_ref(j, ctx)); }
  static Json write(const Ref<Object>& v) {
    if (!v) return nullptr;
    return object_path_or_empty(v.get());
  }
};

// Serves every Ref to a Component class. The lookup yields a plain Component, so the cast decides
// whether it fits the field.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr const char* kind = "component reference";
  static void read(const Json& j, Ref<T>& out, ReadContext& ctx) {
    Component* c = read_component_ref(j, ctx);
    if (!c) {
      out = nullptr;
      return;
    }
    // The id may exist and still name a component of an unrelated class. Throwing here keeps that
    // distinct from null, which is a legal value.
    T* t = dynamic_cast<T*>(c);
    if (!t) throw SceneDataError("reference points to a component of another type");
    out = Ref<T>(t);
  }
  // The path is that of the owning object, so two components on one object are written alike.
  static Json write(const Ref<T>& v) {
    if (!v) return nullptr;
    return component_owner_path(v.get());
  }
};

// Plain pointers, for arguments of bound methods (a button passing itself).
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr const char* kind = "component reference";
  static void read(const Json& j, T*& out, ReadContext& ctx) {
    Component* c = read_component_ref(j, ctx);
    // Here out is assigned before the type check, so after a mismatch it holds null, whereas the
    // Ref version leaves its old value.
    out = c ? dynamic_cast<T*>(c) : nullptr;
    if (c && !out) throw SceneDataError("reference points to a component of another type");
  }
  static Json write(T* const& v) {
    if (!v) return nullptr;
    return component_owner_path(v);
  }
};

// Holds a bare pointer and so keeps nothing alive; it has the same JSON forms as Ref<Object>.
template <>
struct FieldCodec<Object*> {
  static constexpr const char* kind = "object reference";
  static void read(const Json& j, Object*& out, ReadContext& ctx) { out = read_object_ref(j, ctx); }
  static Json write(Object* const& v) {
    if (!v) return nullptr;
    return object_path_or_empty(v);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* kind = "list";
  static void read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
    if (!j.is_array()) field_type_error(kind, j);
    // Elements are collected aside and moved over at the end, so a bad element throws with the old
    // list intact. The new list replaces the old one and does not extend it.
    std::vector<T> tmp;
    tmp.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      T value{};  // through a value: std::vector<bool> has no element references
      FieldCodec<T>::read(j[i], value, ctx);
      tmp.push_back(std::move(value));
    }
    out = std::move(tmp);
  }
  static Json write(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::write(e));
    return a;
  }
};

// The length is part of the type: a shorter or longer list is an error, with no padding or
// cutting.
template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
  static constexpr const char* kind = "fixed list";
  static void read(const Json& j, std::array<T, N>& out, ReadContext& ctx) {
    if (!j.is_array() || j.size() != N) field_type_error(kind, j);
    // Elements are read in place, so if the third one throws, the first two already hold new
    // values.
    for (std::size_t i = 0; i < N; ++i) FieldCodec<T>::read(j[i], out[i], ctx);
  }
  static Json write(const std::array<T, N>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::write(e));
    return a;
  }
};

// A string-keyed table, written as a JSON object.
template <class T>
struct FieldCodec<std::map<std::string, T>> {
  static constexpr const char* kind = "table";
  static void read(const Json& j, std::map<std::string, T>& out, ReadContext& ctx) {
    if (!j.is_object()) field_type_error(kind, j);
    // As with lists, the table is swapped in only after every entry was read, and keys absent from
    // the JSON disappear from it.
    std::map<std::string, T> tmp;
    // Indexing tmp creates a default entry under the key, which the element codec then fills.
    for (auto it = j.begin(); it != j.end(); ++it) FieldCodec<T>::read(it.value(), tmp[it.key()], ctx);
    out = std::move(tmp);
  }
  static Json write(const std::map<std::string, T>& v) {
    Json o = Json::object();
    for (const auto& [k, e] : v) o[k] = FieldCodec<T>::write(e);
    return o;
  }
};

}  // namespace engine
