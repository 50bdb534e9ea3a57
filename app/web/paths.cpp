#include "app/paths.hpp"

namespace app {

// The page's file system: the built-in data preloaded at /app, the data folder at /data (kept in
// the browser's storage), the child's pictures inside it at /data/Pictures.
void resolve_default_paths(engine::Config& config, const char*) {
  if (config.app_data.empty()) config.app_data = "/app";
  if (config.data_dir.empty()) config.data_dir = "/data";
  if (config.storage_root.empty()) config.storage_root = "/data/Pictures";
}

}  // namespace app
