/*
 * Binds a handler by method name and calls it through the type registry. Reading scene data checks
 * the target, the method and its argument count up front, so a bad binding fails at load. invoke
 * looks both up again, because the target may have gone since, and turns failures into log lines
 * so that the player's notification can carry on.
 */
#include "engine/anim/clip_event.hpp"

#include <exception>

#include "engine/anim/clip_player.hpp"
#include "engine/anim/log.hpp"
#include "engine/core/registry.hpp"

namespace engine::anim {

bool ClipEvent::invoke(ClipPlayer& player) const {
  Component* c = target.get();
  if (!c) {
    log::warning(player.to_string() + ": the handler " + method + " is gone");
    return false;
  }
  const TypeInfo* type = c->type_info();
  const MethodInfo* m = type ? type->method(method) : nullptr;
  if (!m) {
    log::error(player.to_string() + ": no method " + method);
    return false;
  }
  ReadContext ctx;
  // Resolves whatever reference it is asked for to this player, so the id 0 in the argument below
  // is only a placeholder.
  ctx.component_by_id = [&player](const Json&) -> Component* { return &player; };
  try {
    // One parameter gets the player; a method without parameters gets an empty list.
    call_method(*c, method, m->arity == 1 ? Json::array({Json{{"ref", 0}}}) : Json::array(), ctx);
    return true;
  } catch (const std::exception& ex) {
    log::error(player.to_string() + ": " + method + " failed: " + ex.what());
  }
  return false;
}

}  // namespace engine::anim

namespace engine {

void FieldCodec<anim::ClipEvent>::read(const Json& j, anim::ClipEvent& out, ReadContext& ctx) {
  if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string())
    field_type_error("animation event {\"target\": {\"ref\": id}, \"method\": name}", j);
  anim::ClipEvent e;
  e.method = j["method"].get<std::string>();
  Component* c = read_component_ref(j["target"], ctx);
  if (!c) throw SceneDataError("animation event " + e.method + " without a target");
  const TypeInfo* type = c->type_info();
  const MethodInfo* m = type ? type->method(e.method) : nullptr;
  if (!m) throw SceneDataError("no method " + e.method + " on " + (type ? type->name() : std::string("component")));
  // invoke can supply at most one argument, so longer signatures are refused here.
  if (m->arity > 1) throw SceneDataError("animation event " + e.method + " must take no argument or the clip");
  e.target = Ref<Component>(c);
  // Assigned last, so a rejected event leaves out as it was.
  out = std::move(e);
}

Json FieldCodec<anim::ClipEvent>::write(const anim::ClipEvent& e) {
  // A target that no longer exists is written as null.
  Json target = e.target ? Json(component_owner_path(e.target.get())) : Json(nullptr);
  return Json{{"target", target}, {"method", e.method}};
}

}  // namespace engine
