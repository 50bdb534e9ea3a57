#pragma once
// engine/automation: the JSON-lines automation protocol and the command table modules add to.
// Depends on engine/core.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Object;
class Runtime;
}

namespace engine::automation {

// A command handler gets the request and fills the reply; "ok" is set by the server.
// Throwing CommandError (or any exception) answers {"ok":false,"error":what}.
using Handler = std::function<void(const Json& request, Json& reply)>;

class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Command table shared by every engine module: modules add theirs at set-up.
void add_command(const std::string& name, Handler handler);
bool has_command(std::string_view name);

// Screen-pixel rectangle of an object for find/tap (set by the UI/render modules).
using RectProvider = std::function<std::optional<Rect>(Object&)>;
void set_rect_provider(RectProvider provider);
std::optional<Rect> object_rect(Object& object);

// Frame pacing: while any of these conditions holds (a transfer or a package load is in
// flight) steps take real time, so waits in virtual time match the real work.
void add_realtime_condition(std::function<bool()> condition);

// Work on other threads that a scene waits for (a package or prefab load, pictures decoded
// ahead): while any of these holds, a step first waits for it, so that how many frames a
// load takes does not depend on the machine.
void add_settle_condition(std::function<bool()> condition);

// Steps one frame of virtual time (1/60 s), pacing it in real time when needed.
void step_frame(Runtime& runtime);
// Where frames run on the real clock (the browser page), commands cannot step them: what
// step_frame does there instead (the input module makes the next input wait a frame).
void set_real_clock_step(std::function<void()> step);

// Objects matching a path of glob segments ("*_05/Download_Btn"), in scene order.
std::vector<Object*> find_objects(Runtime& runtime, std::string_view path, bool include_inactive);
Object* find_object(Runtime& runtime, std::string_view path, bool include_inactive = false);
bool glob_match(std::string_view pattern, std::string_view text);

// Required arguments; throw CommandError("missing argument: <name>").
const Json& require(const Json& request, const char* name);
Object& require_object(Runtime& runtime, const Json& request, const char* name = "path");

// Executes one request line and returns the reply line (without newline).
std::string handle_line(Runtime& runtime, std::string_view line);

// Reads requests from `in` and answers on `out` until quit or end of input.
// Returns the process exit code.
int serve(Runtime& runtime, std::istream& in, std::ostream& out);

}  // namespace engine::automation
