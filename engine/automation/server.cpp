/*
 * Answers JSON requests, one per line, with one-line JSON replies, using commands that inspect,
 * call into and step the current Runtime. serve() reads the lines; handle_line() parses each,
 * finds the handler named by "cmd" and turns standard exceptions into replies with "ok" false. The
 * commands, hooks and quit flag live in a State held in the runtime's context. The built-in
 * commands that advance time go through step_frame(), which first lets background work settle and
 * keeps to real time only while a condition asks for it.
 */
#include "engine/automation/server.hpp"

#include <chrono>
#include <iostream>
#include <map>
#include <thread>

#include "engine/automation/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"

namespace engine::automation {
namespace {

struct State {
  // std::less<> lets has_command() look up a string_view without building a string.
  std::map<std::string, Handler, std::less<>> commands;
  RectProvider rect_provider;
  std::vector<std::function<bool()>> realtime;
  std::function<void()> real_clock_step;
  bool builtins = false;
  // Each returns true while its work is still running, so stepping waits until all return false.
  std::vector<std::function<bool()>> settle;
  std::chrono::steady_clock::time_point last_frame = std::chrono::steady_clock::now();
  bool quit = false;
};

const Context::Key kState{"automation"};

// The commands and conditions of the current runtime.
State& state() { return Runtime::current().context().get<State>(kState); }

// Empty parts are dropped: "/a//b/" gives "a" and "b". The views point into the caller's text and
// must not outlive it.
std::vector<std::string_view> split_path(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const auto slash = path.find('/');
    if (slash != 0) parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// Compares from the last part upwards through the parents, so a path may be just the tail of the
// full one: "Panel/Button" matches Root/Panel/Button. Each part covers exactly one level, so a '*'
// does not cross a slash.
bool path_matches(const Object& o, const std::vector<std::string_view>& parts) {
  const Object* cur = &o;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!cur || !glob_match(*it, cur->name())) return false;
    cur = cur->parent();
  }
  return true;
}

Component* find_component_named(Object& o, std::string_view type_name) {
  for (const auto& c : o.components()) {
    const TypeInfo* t = c->type_info();
    if (t && t->is_a(type_name)) return c.get();
  }
  return nullptr;
}

Json rect_json(Object& o) {
  if (auto r = object_rect(o)) return Json::array({r->x, r->y, r->w, r->h});
  return nullptr;
}

Json describe(Object& o) {
  Json comps = Json::array();
  for (const auto& c : o.components()) {
    const TypeInfo* t = c->type_info();
    comps.push_back(t ? t->name() : std::string("?"));
  }
  return Json{{"path", o.full_path()}, {"name", o.name()}, {"active", o.active_in_hierarchy()},
              {"rect", rect_json(o)}, {"components", comps}};
}

ReadContext argument_context(Runtime& runtime) {
  ReadContext ctx;
  ctx.resources = &runtime.resources();
  // The lambda refers to the runtime, so the context must not outlive it. Object paths given as
  // arguments also find inactive objects.
  ctx.object_by_path = [&runtime](const std::string& p) { return find_object(runtime, p, true); };
  return ctx;
}

// The search skips components without type info, so callers may use type_info() on the result
// without a null check.
Component& require_component(Object& o, const Json& request) {
  const Json& type = require(request, "component");
  if (!type.is_string()) throw CommandError("component must be a text");
  Component* c = find_component_named(o, type.get<std::string>());
  if (!c) throw CommandError("no component " + type.get<std::string>() + " on " + o.full_path());
  return *c;
}

bool include_inactive(const Json& request) { return request.value("all", false); }

void cmd_step(Runtime& rt, const Json& req, Json& reply) {
  const int frames = req.contains("frames") ? req["frames"].get<int>() : 1;
  if (frames < 0) throw CommandError("frames must not be negative");
  // The quit flag is tested before each frame. Zero frames is valid and just reports the current
  // frame and time.
  for (int i = 0; i < frames && !state().quit; ++i) step_frame(rt);
  reply["frame"] = rt.time().frame;
  reply["time"] = rt.time().time;
}

void cmd_run_until(Runtime& rt, const Json& req, Json& reply) {
  const int max_frames = req.contains("max_frames") ? req["max_frames"].get<int>() : 600;
  // Taken before any stepping, so a matching line logged before this request does not count.
  const std::size_t log_start = engine::log::record_size();
  std::function<bool()> done;
  if (req.contains("scene")) {
    const std::string scene = req["scene"].get<std::string>();
    done = [&rt, scene] { return rt.scenes().active().name() == scene; };
  } else if (req.contains("log")) {
    const std::string needle = req["log"].get<std::string>();
    done = [log_start, needle] { return engine::log::record_contains_since(log_start, needle); };
  } else if (req.contains("object")) {
    const std::string path = req["object"].get<std::string>();
    if (req.contains("active")) {
      const bool want = req["active"].get<bool>();
      // Inactive objects are searched too, or waiting for "active": false could never succeed. A
      // missing object meets neither wish.
      done = [&rt, path, want] {
        Object* o = find_object(rt, path, true);
        return o && o->active_in_hierarchy() == want;
      };
    } else {
      done = [&rt, path] { return find_object(rt, path, false) != nullptr; };
    }
  } else {
    throw CommandError("missing argument: scene, log or object");
  }
  // Tests before the first step and again after the last: max_frames 2 gives up to three tests and
  // two steps, and a condition that already holds costs no frame.
  for (int i = 0; i <= max_frames; ++i) {
    if (done()) {
      reply["frame"] = rt.time().frame;
      return;
    }
    if (i == max_frames || state().quit) break;
    step_frame(rt);
  }
  // Set before the throw because handle_line() keeps what is already in the reply, so a timeout
  // also reports the frame reached.
  reply["frame"] = rt.time().frame;
  throw CommandError("timeout");
}

void cmd_scene(Runtime& rt, const Json&, Json& reply) { reply["name"] = rt.scenes().active().name(); }

void cmd_find(Runtime& rt, const Json& req, Json& reply) {
  const bool all = include_inactive(req);
  std::string type;
  if (req.contains("component")) type = req["component"].get<std::string>();
  // One of the two is enough; with both, the path picks the objects and the component filters
  // them.
  if (!req.contains("path") && type.empty()) throw CommandError("missing argument: path or component");
  std::vector<Object*> found;
  if (req.contains("path")) {
    found = find_objects(rt, req["path"].get<std::string>(), all);
  } else {
    rt.for_each_object([&](Object& o) { found.push_back(&o); }, all);
  }
  Json list = Json::array();
  for (Object* o : found)
    if (type.empty() || find_component_named(*o, type)) list.push_back(describe(*o));
  reply["objects"] = list;
}

void cmd_get(Runtime& rt, const Json& req, Json& reply) {
  Object& o = require_object(rt, req);
  Component& c = require_component(o, req);
  const Json& field = require(req, "field");
  const FieldInfo* f = c.type_info()->field(field.get<std::string>());
  if (!f) throw CommandError("no field " + field.get<std::string>() + " on " + c.type_info()->name());
  reply["value"] = f->write(c);
}

void cmd_call(Runtime& rt, const Json& req, Json& reply) {
  Object& o = require_object(rt, req);
  Component& c = require_component(o, req);
  const Json& method = require(req, "method");
  ReadContext ctx = argument_context(rt);
  reply["result"] = call_method(c, method.get<std::string>(), req.value("args", Json::array()), ctx);
}

void cmd_logs(Runtime&, const Json& req, Json& reply) {
  const std::size_t since = req.contains("since") ? req["since"].get<std::size_t>() : 0;
  Json lines = Json::array();
  for (const auto& line : engine::log::record_since(since)) lines.push_back(line.text);
  reply["lines"] = lines;
  // The caller passes this back as "since" to get only newer lines. The max keeps it from going
  // backwards: since 10 with 7 lines recorded stays 10.
  reply["next"] = std::max(since, engine::log::record_size());
}

void cmd_quit(Runtime& rt, const Json&, Json&) {
  // This flag ends serve() and the stepping loops, while request_quit() tells the runtime itself.
  // The reply to this command is still written, as serve() tests the flag only before the next
  // line.
  state().quit = true;
  rt.request_quit();
}

void add_builtin_commands() {
  auto bind = [](void (*fn)(Runtime&, const Json&, Json&)) {
    // The runtime is looked up at each call instead of being captured when the command is added.
    return [fn](const Json& req, Json& reply) { fn(Runtime::current(), req, reply); };
  };
  // A command a module added under the same name first stays (the page's step, run_until).
  auto& commands = state().commands;
  commands.try_emplace("step", bind(cmd_step));
  commands.try_emplace("run_until", bind(cmd_run_until));
  commands.try_emplace("scene", bind(cmd_scene));
  commands.try_emplace("find", bind(cmd_find));
  commands.try_emplace("get", bind(cmd_get));
  commands.try_emplace("call", bind(cmd_call));
  commands.try_emplace("logs", bind(cmd_logs));
  commands.try_emplace("quit", bind(cmd_quit));
  state().builtins = true;
}

}  // namespace

// Overwrites, where the built-ins use try_emplace, so a module's command wins whether it is added
// before or after them.
void add_command(const std::string& name, Handler handler) { state().commands[name] = std::move(handler); }
bool has_command(std::string_view name) { return state().commands.count(name) > 0; }

void set_rect_provider(RectProvider provider) { state().rect_provider = std::move(provider); }

std::optional<Rect> object_rect(Object& object) {
  // Without a provider there is no rectangle, and object descriptions then carry a null "rect".
  return state().rect_provider ? state().rect_provider(object) : std::nullopt;
}

void add_realtime_condition(std::function<bool()> condition) { state().realtime.push_back(std::move(condition)); }

void set_real_clock_step(std::function<void()> step) { state().real_clock_step = std::move(step); }

void add_settle_condition(std::function<bool()> condition) { state().settle.push_back(std::move(condition)); }

namespace {
// Waits until no settle condition holds; gives up (and says so) after a long while.
void settle() {
  using clock = std::chrono::steady_clock;
  auto unsettled = [] {
    for (const auto& condition : state().settle)
      if (condition()) return true;
    return false;
  };
  const auto give_up = clock::now() + std::chrono::seconds(60);
  while (unsettled()) {
    if (clock::now() > give_up) {
      log::warning("automation: background work still running after 60 s; stepping on");
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(250));
  }
}
}  // namespace

void step_frame(Runtime& runtime) {
  // Replaces everything below: no settling, no pacing and no fixed step from here.
  if (state().real_clock_step) return state().real_clock_step();
  using clock = std::chrono::steady_clock;
  settle();
  bool realtime = false;
  for (const auto& condition : state().realtime) realtime = realtime || condition();
  if (realtime) {
    // One fixed step after the end of the previous frame. If that moment has passed, sleep_until()
    // returns at once. The cast is needed because a duration in double does not convert implicitly
    // to the clock's integer ticks.
    const auto due = state().last_frame + std::chrono::duration_cast<clock::duration>(
                                              std::chrono::duration<double>(kFixedStep));
    std::this_thread::sleep_until(due);
  }
  runtime.step(kFixedStep);
  state().last_frame = clock::now();
}

// Runs without recursion by remembering the last '*' and where its match began. On a mismatch that
// star takes one more character and matching resumes after it: "*ab" on "aab" first tries "aa",
// fails at 'b', then lets the star cover one 'a' and matches "ab". Stars left at the end match
// nothing.
bool glob_match(std::string_view pattern, std::string_view text) {
  std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<Object*> find_objects(Runtime& runtime, std::string_view path, bool include_inactive) {
  const auto parts = split_path(path);
  std::vector<Object*> out;
  // An empty path, or one of slashes alone, finds nothing; path_matches() would accept every
  // object for it.
  if (parts.empty()) return out;
  runtime.for_each_object([&](Object& o) {
    if (!include_inactive && !o.active_in_hierarchy()) return;
    if (path_matches(o, parts)) out.push_back(&o);
  }, include_inactive);
  return out;
}

Object* find_object(Runtime& runtime, std::string_view path, bool include_inactive) {
  auto all = find_objects(runtime, path, include_inactive);
  return all.empty() ? nullptr : all.front();
}

const Json& require(const Json& request, const char* name) {
  // A JSON null counts as missing. The test comes before the indexing because operator[] on a
  // const object needs the key to exist. The result refers into the request, which must outlive
  // it.
  if (!request.contains(name) || request[name].is_null()) throw CommandError(std::string("missing argument: ") + name);
  return request[name];
}

Object& require_object(Runtime& runtime, const Json& request, const char* name) {
  const Json& path = require(request, name);
  if (!path.is_string()) throw CommandError(std::string(name) + " must be a text");
  Object* o = find_object(runtime, path.get<std::string>(), include_inactive(request));
  if (!o) throw CommandError("no object at " + path.get<std::string>());
  return *o;
}

std::string handle_line(Runtime& runtime, std::string_view line) {
  // Lets handle_line() work without serve() having run.
  if (!state().builtins) add_builtin_commands();
  (void)runtime;
  Json reply = Json::object();
  try {
    Json request;
    // Parse errors get a try of their own because they derive from Json::exception, and the outer
    // handler would report them as a bad argument.
    try {
      request = Json::parse(line);
    } catch (const Json::parse_error& e) {
      throw CommandError(std::string("malformed JSON: ") + e.what());
    }
    if (!request.is_object()) throw CommandError("a request must be a JSON object");
    const Json& cmd = require(request, "cmd");
    if (!cmd.is_string()) throw CommandError("cmd must be a text");
    auto it = state().commands.find(cmd.get<std::string>());
    if (it == state().commands.end()) throw CommandError("unknown command");
    it->second(request, reply);
    reply["ok"] = true;
  } catch (const Json::exception& e) {
    reply["ok"] = false;
    reply["error"] = std::string("bad argument: ") + e.what();
  } catch (const std::exception& e) {
    reply["ok"] = false;
    reply["error"] = e.what();
  }
  // Invalid UTF-8, in a log line for example, is replaced; the strict default would throw, and
  // this call is outside the try.
  return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int serve(Runtime& runtime, std::istream& in, std::ostream& out) {
  add_builtin_commands();
  // Cleared so that serve() can run again after an earlier quit.
  state().quit = false;
  std::string line;
  while (!state().quit && std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << handle_line(runtime, line) << '\n';
    // Sends each reply at once, since a client may wait for it before writing its next request.
    out.flush();
  }
  return 0;
}

}  // namespace engine::automation
