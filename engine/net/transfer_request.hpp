#pragma once
// What both HTTP clients' transfers start from (internal to engine/net).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

// What a transfer has come to, for Client::poll to publish (on the desktop under the
// transfer's mutex).
struct TransferResult {
  bool finished = false;
  std::string error;
  long status = 0;
  std::string result_body;
  std::string digest;
  std::uint64_t resumed_from = 0;
  std::vector<std::shared_ptr<Transfer>> started;  // by follow_ups
};

// The platform's transfer for `request` (not started).
std::shared_ptr<Transfer> make_transfer(TransferRequest request);
// Ends a transfer that never started with `error`.
void refuse(Transfer& transfer, std::string error);

// The downloads `ask`'s follow-ups name once it has come back with `status` and `body`, each
// behind the one before (not started; those that cannot be fetched already refused).
std::vector<std::shared_ptr<Transfer>> follow_up_transfers(const TransferRequest& ask, long status,
                                                           const std::string& body);

}  // namespace engine::net::detail
