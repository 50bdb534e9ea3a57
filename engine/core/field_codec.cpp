/*
 * Turns JSON values into colours and object or component pointers for the field codecs, and throws
 * SceneDataError when a value has the wrong shape. References are not searched for here: the
 * lookup functions in the ReadContext resolve them, so the reader's caller decides which ids and
 * paths exist.
 */
#include "engine/core/field_codec.hpp"

#include <cstdlib>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {

namespace {
std::string type_name_of(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "bool";
  if (j.is_number()) return "number";
  if (j.is_string()) return "text";
  if (j.is_array()) return "list";
  return "object";
}
}  // namespace

// The message carries the whole value, for example: expected bool, got text "yes".
void field_type_error(const char* expected, const Json& got) {
  throw SceneDataError(std::string("expected ") + expected + ", got " + type_name_of(got) + " " + got.dump());
}

// The length must be exactly n. Items are stored as they are checked, so a bad later item leaves
// out partly filled; callers pass a local array and copy it only after success.
void read_floats(const Json& j, float* out, std::size_t n, const char* kind) {
  if (!j.is_array() || j.size() != n) field_type_error(kind, j);
  for (std::size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) field_type_error(kind, j);
    out[i] = j[i].get<float>();
  }
}

void FieldCodec<Color>::read(const Json& j, Color& c, ReadContext&) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // The size test admits 6 or 8 hex digits after the '#', so each substr below finds its two
    // digits. "#FF8000" gives 255/255 = 1, 128/255 = about 0.502, 0, and alpha 1.
    const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                    s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) field_type_error(kind, j);
    auto byte = [&](std::size_t at) { return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
    c = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) field_type_error(kind, j);
  // The fourth entry stays 1 when the list has three numbers, which makes the colour opaque.
  float f[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) field_type_error(kind, j);
    f[i] = j[i].get<float>();
  }
  c = {f[0], f[1], f[2], f[3]};
}

std::string object_path_or_empty(const Object* o) { return o ? o->full_path() : std::string(); }

std::string component_owner_path(const Component* c) {
  return c && c->object() ? c->object()->full_path() : std::string();
}

Object* read_object_ref(const Json& j, ReadContext& ctx) {
  if (j.is_null()) return nullptr;
  // A path is accepted only where the context supplies object_by_path; elsewhere a string falls
  // through to the type error below.
  if (j.is_string() && ctx.object_by_path) {
    Object* o = ctx.object_by_path(j.get<std::string>());
    if (!o) throw SceneDataError("no object at path " + j.dump());
    return o;
  }
  if (!j.is_object() || !j.contains("ref")) field_type_error("object reference {\"ref\": id}", j);
  if (!ctx.object_by_id) throw SceneDataError("references are not available here");
  Object* o = ctx.object_by_id(j["ref"]);
  if (!o) throw SceneDataError("dangling reference " + j["ref"].dump());
  return o;
}

// Null is a valid empty reference, while an id that finds nothing throws. Unlike objects,
// components have no path form here.
Component* read_component_ref(const Json& j, ReadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_object() || !j.contains("ref")) field_type_error("component reference {\"ref\": id}", j);
  if (!ctx.component_by_id) throw SceneDataError("references are not available here");
  Component* c = ctx.component_by_id(j["ref"]);
  if (!c) throw SceneDataError("dangling reference " + j["ref"].dump());
  return c;
}

}  // namespace engine
