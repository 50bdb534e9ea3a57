#pragma once
// A call bound in scene data (button clicks, slider changes); needs only core objects and refs.
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/field_codec_fwd.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace engine {

// A call bound in scene data: a button click or an animation event.
//   {"target": {"ref": 7}, "method": "GoToLoad", "args": ["vemo_b_kor_Main"]}
// The target may also be an object, for "SetActive".
struct MethodBinding {
  MethodBinding();
  MethodBinding(const MethodBinding& other);
  MethodBinding(MethodBinding&& other) noexcept;
  MethodBinding& operator=(const MethodBinding& other);
  MethodBinding& operator=(MethodBinding&& other) noexcept;
  ~MethodBinding();

  Ref<Component> target;
  Ref<Object> target_object;
  std::string method;
  // References among the arguments ({"ref": id}), resolved when the binding was read.
  std::map<std::string, Ref<Component>> arg_components;
  std::map<std::string, Ref<Object>> arg_objects;

  // The arguments: a JSON array, empty unless scene data gave some.
  const Json& args() const;
  void set_args(const Json& value);

  bool valid() const { return static_cast<bool>(target) || static_cast<bool>(target_object); }
  // Calls the method; logs and returns false when the target is gone or the call fails.
  bool invoke() const;

 private:
  std::unique_ptr<Json> args_;
};

template <>
struct FieldCodec<MethodBinding> {
  static constexpr const char* kind = "method binding";
  static void read(const Json& j, MethodBinding& out, ReadContext& ctx);
  static Json write(const MethodBinding& b);
};

}  // namespace engine
