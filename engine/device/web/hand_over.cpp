#include "engine/device/hand_over.hpp"

#include <emscripten.h>

namespace engine::device::detail {

// Both run on the page's thread: window.open and a download link need the document.

void open_in_browser(const std::string& url) {
  MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

void hand_over_picture(const std::filesystem::path& file) {
  MAIN_THREAD_EM_ASM(
      {
        const path = UTF8ToString($0);
        const bytes = FS.readFile(path);
        const url = URL.createObjectURL(new Blob([bytes], {type : "image/png"}));
        const link = document.createElement("a");
        link.href = url;
        link.download = path.substring(path.lastIndexOf("/") + 1);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60000);
      },
      file.c_str());
}

}  // namespace engine::device::detail
