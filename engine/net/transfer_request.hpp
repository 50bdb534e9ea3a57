#pragma once
// What both HTTP clients' transfers start from (internal to engine/net).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/http.hpp"

namespace engine::net::detail {

// What a request asks for, fixed before it starts.
struct TransferRequest {
  std::string url;
  std::string post_body;
  bool is_post = false;
  std::filesystem::path file;
  Settings settings;
  std::shared_ptr<Transfer> after;  // starts once this one has ended well
  DownloadOptions options;
  FollowUps follow_ups;
};

// The platform's transfer for `request` (not started).
std::shared_ptr<Transfer> make_transfer(TransferRequest request);
// Ends a transfer that never started with `error`.
void refuse(Transfer& transfer, std::string error);

}  // namespace engine::net::detail
