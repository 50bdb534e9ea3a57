/*
 * Sends JSON request lines to the automation server and checks the JSON replies. Most tests go
 * through send(), which hands one line to handle_line() and parses the answer against a small
 * object tree built afresh for each test. They cover looking up objects, reading fields, calling
 * methods, stepping virtual time, and adding commands or conditions to wait for. One test instead
 * runs the built program from a shell and reads its standard output.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "engine/automation/server.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "tests/engine/core/recorder.hpp"

using engine::Json;
using engine::Object;
namespace automation = engine::automation;

namespace {

class Counter : public engine::Component {
 public:
  // The starting value that "get" reports; Bump with 5 then returns 12.
  int value = 7;
  int Bump(int by) { return value += by; }
};

class Automation : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::TypeRegistry::global().add<Counter>("Counter").field("value", &Counter::value).method("Bump", &Counter::Bump);
    Object* shelf = Object::spawn("Canvas");
    Object* item = Object::spawn("vemo_item_05", shelf);
    Object::spawn("Download_Btn", item)->add_component<Counter>();
    Object* hidden = Object::spawn("Hidden", shelf);
    // Inactive on purpose: "find" leaves it out unless the request says "all".
    hidden->set_active(false);
  }
  // Parsing throws on anything that is not JSON, so error replies are held to the same format as
  // successful ones.
  Json send(const std::string& line) { return Json::parse(automation::handle_line(rt, line)); }
  engine::Runtime rt;
};

TEST_F(Automation, GlobPathsFindGetAndCall) {
  // The pattern matches the end of the path, so the leading Canvas can be left out.
  Json r = send(R"({"cmd":"find","path":"*_05/Download_Btn"})");
  ASSERT_TRUE(r["ok"]);
  ASSERT_EQ(r["objects"].size(), 1u);
  EXPECT_EQ(r["objects"][0]["path"], "Canvas/vemo_item_05/Download_Btn");
  EXPECT_EQ(r["objects"][0]["components"], Json::array({"Counter"}));

  EXPECT_EQ(send(R"({"cmd":"find","path":"Hidden"})")["objects"].size(), 0u);
  EXPECT_EQ(send(R"({"cmd":"find","path":"Hidden","all":true})")["objects"].size(), 1u);
  EXPECT_EQ(send(R"({"cmd":"find","component":"Counter"})")["objects"].size(), 1u);

  EXPECT_EQ(send(R"({"cmd":"get","path":"Download_Btn","component":"Counter","field":"value"})")["value"], 7);
  EXPECT_EQ(send(R"({"cmd":"call","path":"Download_Btn","component":"Counter","method":"Bump","args":[5]})")["result"],
            12);
}

TEST_F(Automation, ErrorsAnswerAndKeepServing) {
  // Each request is paired with a piece of the error text it must produce. The last one waits for
  // a log line that never comes and gives up after five frames.
  const std::pair<const char*, const char*> cases[] = {
      {"{not json", "malformed JSON"},
      {"[1,2]", "a request must be a JSON object"},
      {R"({"frames":3})", "missing argument: cmd"},
      {R"({"cmd":"fly"})", "unknown command"},
      {R"({"cmd":"get","path":"Download_Btn","component":"Counter"})", "missing argument: field"},
      {R"({"cmd":"get","path":"Nowhere","component":"Counter","field":"value"})", "no object at Nowhere"},
      {R"({"cmd":"call","path":"Download_Btn","component":"Counter","method":"Bump","args":["x"]})", "expected integer"},
      {R"({"cmd":"run_until","log":"never","max_frames":5})", "timeout"},
  };
  for (const auto& [line, error] : cases) {
    Json r = send(line);
    EXPECT_FALSE(r["ok"]) << line;
    EXPECT_NE(r["error"].get<std::string>().find(error), std::string::npos) << line << " → " << r.dump();
  }
  // After all those failures the same runtime still answers a valid request.
  EXPECT_TRUE(send(R"({"cmd":"step","frames":2})")["ok"]);
}

TEST_F(Automation, StepAndRunUntilAdvanceVirtualTime) {
  Json r = send(R"({"cmd":"step","frames":3})");
  EXPECT_EQ(r["frame"], 3);
  // Three frames of 1/60 s are 0.05 s of virtual time, however long the test really takes.
  EXPECT_NEAR(r["time"].get<double>(), 0.05, 1e-6);
  // The object is inactive, yet its delayed call must still run.
  rt.find_root("Canvas")->find("Hidden")->add_component<Counter>()->invoke(0.5, [] {
    engine::log::info("half a second later");
  });
  r = send(R"({"cmd":"run_until","log":"half a second","max_frames":100})");
  ASSERT_TRUE(r["ok"]) << r.dump();
  // The call is due 0.5 s, or 30 frames, after frame 3, and run_until stops at the frame that logs
  // the text instead of using up its 100.
  EXPECT_EQ(r["frame"], 33);
  r = send(R"({"cmd":"logs","since":0})");
  EXPECT_GE(r["next"].get<int>(), 1);
}

// A module may answer a built-in command its own way (the browser page's real clock) by
// adding it before the first request: it stays, and the other built-ins are still there.
TEST_F(Automation, ACommandAddedBeforeTheFirstRequestKeepsTheOtherBuiltIns) {
  automation::add_command("step", [](const Json&, Json&) { throw automation::CommandError("real clock"); });
  EXPECT_EQ(send(R"({"cmd":"step","frames":1})")["error"], "real clock");
  EXPECT_EQ(send(R"({"cmd":"find","path":"*_05/Download_Btn"})")["objects"].size(), 1u);
  EXPECT_TRUE(send(R"({"cmd":"run_until","log":"never","max_frames":1})").contains("error"));
  // The replaced "step" moved nothing, so the single frame comes from run_until, even though that
  // request ended in an error.
  EXPECT_EQ(rt.time().frame, 1u) << "run_until still steps";
}

TEST(AutomationProcess, AnswersOneLinePerRequestFromAShell) {
  // Standard error is thrown away, so only the replies arrive in the pipe.
  const std::string cmd = std::string("printf '{\"cmd\":\"step\",\"frames\":3}\\n{\"cmd\":\"quit\"}\\n' | ") +
                          TOBARIN_BINARY_DIR + "/bin/tobarin --headless --automation --data-dir " +
                          ::testing::TempDir() + "tobarin_auto 2>/dev/null";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  // Reached after reading to the end of the output; zero means that "quit" ended the program
  // normally.
  EXPECT_EQ(::pclose(pipe), 0);
  std::istringstream lines(out);
  std::string first, second, third;
  std::getline(lines, first);
  std::getline(lines, second);
  // Two requests must give exactly two lines, with nothing else printed between or after them.
  EXPECT_FALSE(std::getline(lines, third));
  EXPECT_EQ(Json::parse(first)["frame"], 3);
  EXPECT_EQ(Json::parse(second), Json({{"ok", true}}));
}

// A load on a worker that a scene waits for: each step waits until it is done, so that what the
// next frame sees does not depend on how fast the machine is.
TEST_F(Automation, StepWaitsForWorkInFlight) {
  std::atomic<bool> running{true};
  // The condition is true while work is in flight, and a step may not finish before it turns
  // false.
  automation::add_settle_condition([&] { return running.load(); });
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    running = false;
  });
  Json r = send(R"({"cmd":"step","frames":1})");
  // Sampled before the join, because afterwards the flag is false whether or not the step waited.
  const bool seen_running = running.load();
  worker.join();
  EXPECT_TRUE(r["ok"]);
  EXPECT_EQ(r["frame"], 1);
  EXPECT_FALSE(seen_running) << "the step ran while the worker was still at it";
}

}  // namespace
