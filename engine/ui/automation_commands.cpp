/*
 * Registers automation commands that tap, drag and press keys, save a screenshot and switch
 * headless drawing. Each handler checks its JSON arguments, reports failures by throwing
 * CommandError, and most fill in a reply. The input handlers push one event and step a frame
 * before pushing the next, so a press and its release fall in separate frames.
 */
#include "engine/ui/automation_commands.hpp"

#include <algorithm>

#include "engine/automation/server.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_system.hpp"

namespace engine::ui {

namespace {

using automation::CommandError;
using input::PointerSample;

constexpr int kFinger = 0;  // automation touches like the first finger

// Gives the middle of the object's screen rect in pixels: a rect at (10, 20) sized 100 by 40 gives
// (60, 40). A missing object and an object without a rect fail with different messages.
Vec2 centre_of(Runtime& rt, const std::string& path) {
  Object* o = automation::find_object(rt, path);
  if (!o) throw CommandError("no object at path: " + path);
  auto r = automation::object_rect(*o);
  if (!r) throw CommandError("object has no screen rect: " + path);
  return {r->x + r->w / 2, r->y + r->h / 2};
}

// A point argument: a path, or [x, y] in screen pixels.
Vec2 point_arg(Runtime& rt, const Json& v, const char* name) {
  if (v.is_string()) return centre_of(rt, v.get<std::string>());
  if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) return {v[0].get<float>(), v[1].get<float>()};
  throw CommandError(std::string("bad argument: ") + name + " (a path or [x, y])");
}

void cmd_tap(Runtime& rt, const Json& req, Json& reply) {
  Vec2 p;
  // A path wins when x and y are given as well.
  if (req.contains("path")) {
    p = centre_of(rt, automation::require(req, "path").get<std::string>());
  } else if (req.contains("x") && req.contains("y") && req["x"].is_number() && req["y"].is_number()) {
    p = {req["x"].get<float>(), req["y"].get<float>()};
  } else {
    throw CommandError("missing argument: path or x, y");
  }
  // The point is worked out once, so the release goes to the same place even if the frame between
  // moves the object.
  input::push_pointer({PointerSample::Kind::down, kFinger, p});
  automation::step_frame(rt);
  input::push_pointer({PointerSample::Kind::up, kFinger, p});
  automation::step_frame(rt);
  reply["x"] = p.x;
  reply["y"] = p.y;
}

void cmd_drag(Runtime& rt, const Json& req, Json& reply) {
  // Both ends are resolved before the first event, so a bad argument fails without leaving the
  // finger down, and movement during the drag does not shift the target.
  const Vec2 from = point_arg(rt, automation::require(req, "from"), "from");
  const Vec2 to = point_arg(rt, automation::require(req, "to"), "to");
  int frames = 10;
  if (req.contains("frames")) {
    if (!req["frames"].is_number_integer()) throw CommandError("bad argument: frames");
    // The lower bound of 1 also keeps the division for t from being by zero.
    frames = std::clamp(req["frames"].get<int>(), 1, 10000);
  }
  input::push_pointer({PointerSample::Kind::down, kFinger, from});
  automation::step_frame(rt);
  for (int i = 1; i <= frames; ++i) {
    // With 10 frames t goes from 0.1 to 1, so the last move is already at the target when the
    // finger lifts. With the down and up frames the drag steps 12 frames.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    input::push_pointer({PointerSample::Kind::move, kFinger, from + (to - from) * t});
    automation::step_frame(rt);
  }
  input::push_pointer({PointerSample::Kind::up, kFinger, to});
  automation::step_frame(rt);
  reply["from"] = Json::array({from.x, from.y});
  reply["to"] = Json::array({to.x, to.y});
}

void cmd_key(Runtime& rt, const Json& req, Json&) {
  const Json& k = automation::require(req, "key");
  if (!k.is_string()) throw CommandError("bad argument: key");
  const input::Key key = input::key_from_name(k.get<std::string>());
  // Key::other is the result for a name that matches no key, so it cannot be pressed by name.
  if (key == input::Key::other) throw CommandError("unknown key: " + k.get<std::string>());
  input::push_key(key, true);
  automation::step_frame(rt);
  input::push_key(key, false);
  automation::step_frame(rt);
}

void cmd_screenshot(Runtime&, const Json& req, Json& reply) {
  const Json& f = automation::require(req, "file");
  if (!f.is_string() || f.get<std::string>().empty()) throw CommandError("bad argument: file");
  const auto image = render::capture_frame();
  // An empty image is refused before anything is written to the file.
  if (image.empty()) throw CommandError("no frame to capture");
  if (!image.save_png(f.get<std::string>())) throw CommandError("cannot write " + f.get<std::string>());
  reply["width"] = image.width();
  reply["height"] = image.height();
}

// Our addition to the protocol: {"cmd":"drawing","on":true} makes headless frames draw every
// frame from then on, as a window does (benchmarks measure the real per-frame work this way).
void cmd_drawing(Runtime&, const Json& req, Json& reply) {
  const Json& on = automation::require(req, "on");
  if (!on.is_boolean()) throw CommandError("bad argument: on");
  render::set_headless_drawing(on.get<bool>());
  // The reply carries the state read back from the renderer, not the requested value.
  reply["on"] = render::headless_drawing();
}

}  // namespace

void add_automation_commands(Runtime& runtime) {
  // The handlers keep this plain pointer, so the runtime must outlive the registered commands.
  Runtime* rt = &runtime;
  automation::add_command("tap", [rt](const Json& req, Json& reply) { cmd_tap(*rt, req, reply); });
  automation::add_command("drag", [rt](const Json& req, Json& reply) { cmd_drag(*rt, req, reply); });
  automation::add_command("key", [rt](const Json& req, Json& reply) { cmd_key(*rt, req, reply); });
  automation::add_command("screenshot", [rt](const Json& req, Json& reply) { cmd_screenshot(*rt, req, reply); });
  automation::add_command("drawing", [rt](const Json& req, Json& reply) { cmd_drawing(*rt, req, reply); });
}

}  // namespace engine::ui
