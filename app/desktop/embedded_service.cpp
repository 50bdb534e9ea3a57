/*
 * Runs a content server inside the program and writes its address into the configuration, so later
 * code needs only the addresses. It has to run before the modules start with that configuration,
 * and the returned object owns the server, so the caller keeps it until requests have ended.
 */
#include "app/embedded_service.hpp"

#include <stdexcept>

#include "engine/core/log.hpp"
#include "tools/serve/server.hpp"

namespace app {

EmbeddedService::EmbeddedService(std::unique_ptr<tobarin::serve::ContentServer> server) : server_(std::move(server)) {}

// Defined here because deleting through unique_ptr needs the complete ContentServer, which the
// header only declares.
EmbeddedService::~EmbeddedService() = default;

std::filesystem::path embedded_content_root(const engine::Config& config) {
  // Normalizing first matters because parent_path only cuts the last part: /opt/t/bin/../appdata
  // becomes /opt/t/appdata, then /opt/t, which gives /opt/t/content-server.
  return std::filesystem::path(config.app_data).lexically_normal().parent_path() / "content-server";
}

std::unique_ptr<EmbeddedService> start_embedded_service(engine::Config& config) {
  if (!config.service_url.empty()) return nullptr;
  const std::filesystem::path root = embedded_content_root(config);
  std::error_code ec;
  if (!std::filesystem::is_directory(root / "service", ec) || !std::filesystem::is_directory(root / "content", ec)) {
    engine::log::warning("embedded service: no content at " + root.string());
    return nullptr;
  }
  tobarin::serve::ServeOptions options;
  options.root = root;
  options.port = 0;  // any free port, on 127.0.0.1 only
  options.quiet = true;
  auto server = std::make_unique<tobarin::serve::ContentServer>(options);
  try {
    server->start();
  } catch (const std::exception& e) {
    engine::log::error(std::string("embedded service: ") + e.what());
    return nullptr;
  }
  // Read after start(), since with port 0 the system picks the port only when the server binds.
  config.service_url = server->url();
  if (config.content_url.empty()) config.content_url = server->url() + "/content/";
  engine::log::info("embedded service: " + server->url() + " serves " + root.string());
  return std::make_unique<EmbeddedService>(std::move(server));
}

}  // namespace app
