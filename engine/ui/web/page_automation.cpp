// The automation protocol in the browser page: window.tobarinAutomation(line) (web/pre.js)
// calls tobarin_automation with one request and gets its reply at once. The page runs on the
// real clock: step and run_until answer "real clock", and a tap, drag or key queues its input
// with a frame between press and release for the frames that follow.
#include <emscripten.h>

#include <string>

#include "engine/automation/server.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"

namespace {

void use_the_real_clock() {
  static bool done = false;
  if (done) return;
  done = true;
  auto refuse = [](const engine::Json&, engine::Json&) { throw engine::automation::CommandError("real clock"); };
  engine::automation::add_command("step", refuse);
  engine::automation::add_command("run_until", refuse);
  engine::automation::set_real_clock_step(engine::input::push_frame_break);
}

}  // namespace

// The reply stays valid until the next call (the page copies it into a JS string at once).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tobarin_automation(const char* line) {
  static std::string reply;
  if (!engine::Runtime::exists()) {
    reply = R"({"ok":false,"error":"not started"})";
    return reply.c_str();
  }
  use_the_real_clock();
  reply = engine::automation::handle_line(engine::Runtime::current(), line ? line : "");
  return reply.c_str();
}
