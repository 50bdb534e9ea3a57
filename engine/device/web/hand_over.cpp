#include "engine/device/hand_over.hpp"

#include <emscripten.h>

namespace engine::device::detail {
namespace {

// Both run on the page's thread, where the app's frames run: window.open and a download link
// need the document.

EM_JS(void, open_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

EM_JS(void, offer_download, (const char* file), {
  const path = UTF8ToString(file);
  const bytes = FS.readFile(path);
  const url = URL.createObjectURL(new Blob([bytes], {type : "image/png"}));
  const link = document.createElement("a");
  link.href = url;
  link.download = path.substring(path.lastIndexOf("/") + 1);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
});

}  // namespace

void open_in_browser(const std::string& url) { open_tab(url.c_str()); }

void hand_over_picture(const std::filesystem::path& file) { offer_download(file.c_str()); }

}  // namespace engine::device::detail
