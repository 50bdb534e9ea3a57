#pragma once
// The app service folded into the program: with no service address set, the installed
// content (service replies and the twelve volumes) is served on 127.0.0.1 and the program
// talks to it over HTTP as it would to a real service.
#include <filesystem>
#include <memory>

#include "engine/core/config.hpp"

namespace tobarin::serve {
class ContentServer;
}

namespace app {

class EmbeddedService {
 public:
  explicit EmbeddedService(std::unique_ptr<tobarin::serve::ContentServer> server);
  ~EmbeddedService();
  EmbeddedService(const EmbeddedService&) = delete;
  EmbeddedService& operator=(const EmbeddedService&) = delete;

 private:
  std::unique_ptr<tobarin::serve::ContentServer> server_;
};

// The content server tree beside the app data ("<app data>/../content-server").
std::filesystem::path embedded_content_root(const engine::Config& config);

// Starts the service when the configuration names none and the content tree is there, and
// points the service and content addresses at it. Null otherwise (the addresses are kept).
std::unique_ptr<EmbeddedService> start_embedded_service(engine::Config& config);

}  // namespace app
