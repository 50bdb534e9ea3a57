/*
 * Opens a URL by spawning xdg-open directly, without a shell, so the URL arrives as a single
 * argument.
 */
#include "engine/device/hand_over.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

#include "engine/device/log.hpp"

extern char** environ;

namespace engine::device::detail {

void open_in_browser(const std::string& url) {
  std::string program = "xdg-open";
  std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    log::warning("open url: cannot start xdg-open for " + url);
    return;
  }
  // The child has to be waited for or it would stay a zombie; a detached thread does that so the
  // caller returns at once.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

void hand_over_picture(const std::filesystem::path&) {}

}  // namespace engine::device::detail
