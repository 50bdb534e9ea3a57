#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class AheadTask;
class Prefab;
class Resources;

// The asset paths a scene document names (any text value) that `resources` can prepare ahead
// of their load, each once, in the order they first appear.
std::vector<std::string> preparable_assets(const Json& document, const Resources& resources);

// Prepares each of `paths` in `resources` (see Resources::prepare), counting them in `done`;
// stops early once `cancel` holds. Runs on the caller's thread.
void prepare_assets(Resources& resources, const std::vector<std::string>& paths, std::atomic<int>& done,
                    const std::atomic<bool>& cancel);

// A built-in prefab read, parsed and its assets prepared on a worker thread (the ahead pool),
// so that building it on the main thread is cheap. Dropping the operation stops the work
// and waits for it.
//
//   auto load = load_prefab_async(resources, "Game/vemo_b_kor_game_01");
//   while (!load->is_done()) co_await end_of_frame;
//   if (!load->failed()) auto root = load->prefab()->build(&resources);
class PrefabLoad : public AsyncOperation {
 public:
  ~PrefabLoad() override;
  bool is_done() const override { return done_.load(std::memory_order_acquire); }
  float progress() const override;
  bool failed() const { return is_done() && !error_.empty(); }
  // Valid once done.
  const std::string& error() const { return error_; }
  std::shared_ptr<Prefab> prefab() const { return is_done() ? prefab_ : nullptr; }
  // Loads of this kind not yet done.
  static int in_flight();

 private:
  friend std::shared_ptr<PrefabLoad> load_prefab_async(Resources& resources, const std::string& path);
  PrefabLoad() = default;
  void run(Resources& resources, const std::string& path);
  void finish();

  std::atomic<bool> done_{false};
  std::atomic<bool> cancel_{false};
  std::atomic<int> assets_total_{0};
  std::atomic<int> assets_done_{0};
  std::string error_;
  std::shared_ptr<Prefab> prefab_;
  std::unique_ptr<AheadTask> task_;
};

std::shared_ptr<PrefabLoad> load_prefab_async(Resources& resources, const std::string& path);

}  // namespace engine
