/*
 * Kills a process with SIGKILL halfway through a volume update, then checks that the installed
 * copy is intact and that the next request finishes the job. One test binary plays both roles: the
 * parent installs version 3 and spawns its own executable, filtered to the child test, passing the
 * data folder and server address in two environment variables. Both work on the same data folder,
 * so the parent stops its app before the spawn and launches it again only once the child has been
 * reaped.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "content_app.hpp"
#include "content_site.hpp"
#include "engine/store/store.hpp"

extern char** environ;

namespace {

using namespace content_test;

constexpr const char* kChildData = "TOBARIN_CRASH_CHILD_DATA";
constexpr const char* kChildContent = "TOBARIN_CRASH_CHILD_CONTENT";

void launch_against(ContentApp& app, const std::string& address) {
  app.launch(engine::Config{}, ContentApp::with_prepare([address](DataManager& dm) {
               dm.webFileAddress = address;
               dm.subPath[4] = VolumeSite::kPath;
             }));
}

// The process the crash test kills: it starts an update of volume 5 and keeps going.
TEST(DownloadCrashChild, UpdatesUntilKilled) {
  const char* data = std::getenv(kChildData);
  const char* content = std::getenv(kChildContent);
  if (!data || !content) GTEST_SKIP() << "started only by the crash test";
  ContentApp app(data);
  launch_against(app, content);
  app.request_volume_5();
  // The condition never holds, so getting past this call means that the kill did not come in time.
  app.run_until([] { return false; }, 60 * 60 * 10);
  FAIL() << "the crash test should have ended this process";
}

TEST(DownloadCrash, KilledDuringUpdateLeavesConsistentStateAndNextRequestRecovers) {
  TempDir tmp("crash");
  VolumeSite site(tmp.path() / "server");
  ContentApp app(tmp.path() / "data");
  const fs::path folder = app.data_dir() / "Data" / "05";
  const fs::path staging = folder.string() + ".staging";

  site.publish(3);
  {
    auto server = serve(site.root(), {}, tmp.path() / "access.log");
    launch_against(app, server->url() + "/content/");
    app.request_volume_5();
    ASSERT_TRUE(app.finish_request());
    ASSERT_EQ(app.item()->currentBookState, BookItemState::Play);
    app.stop();
  }
  const auto installed = snapshot(folder);

  // Version 4 arrives slowly, so the child is surely in the middle of it when killed.
  site.publish(4, 4 << 20);
  // At 256 KB a second the 4 MB file takes about 16 seconds; the limit covers only the sound
  // folder, not the package.
  auto slow = serve(site.root(), {{tobarin::serve::Fault::Kind::rate, "/content/vemo_05/sound/", 256 * 1024}},
                    tmp.path() / "access.log");
  const std::string data_dir = app.data_dir().string();
  const std::string address = slow->url() + "/content/";
  ::setenv(kChildData, data_dir.c_str(), 1);
  ::setenv(kChildContent, address.c_str(), 1);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=DownloadCrashChild.UpdatesUntilKilled";
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t child = 0;
  // The child reads its folder and address from environ, so the variables are set before the spawn
  // and removed right after it.
  ASSERT_EQ(::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ), 0);
  ::unsetenv(kChildData);
  ::unsetenv(kChildContent);

  const fs::path part = folder.string() + ".download/1.part";  // the second listed file in transfer
  bool midway = false;
  for (int i = 0; i < 6000 && !midway; ++i) {
    std::error_code ec;
    // On an error file_size returns the largest value, which is above 0, so ec has to be checked
    // as well.
    midway = fs::file_size(part, ec) > 0 && !ec;
    if (!midway) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  slow.reset();
  // Asserted only after the kill and the wait, so that a failure here leaves no child running.
  ASSERT_TRUE(midway) << "the child never started the second file";
  ASSERT_TRUE(WIFSIGNALED(status));

  EXPECT_EQ(snapshot(folder), installed) << "the installed package is whole";
  EXPECT_TRUE(fs::exists(staging)) << "the cut-short copy is still there before the next request";

  auto server = serve(site.root(), {}, tmp.path() / "access.log");
  launch_against(app, server->url() + "/content/");
  EXPECT_EQ(app.app_state()->bookVersionList[4], 3) << "the stored version is the installed one";
  EXPECT_EQ(app.app_state()->bookDownLoadList[4], 1);
  app.request_volume_5();
  ASSERT_TRUE(app.finish_request());
  EXPECT_TRUE(app.logged("남은 임시 폴더 삭제 : " + staging.string()));
  EXPECT_EQ(app.app_state()->bookVersionList[4], 4);
  EXPECT_EQ(snapshot(folder), snapshot(site.folder()));
  EXPECT_FALSE(fs::exists(staging));
  EXPECT_FALSE(fs::exists(folder.string() + ".download"));
  app.stop();
}

}  // namespace
