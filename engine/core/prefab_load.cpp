/*
 * Loads a prefab on a worker task: load_prefab_async starts run, which reads the document, gathers
 * the asset paths named in it, prepares them in Resources and ends with finish. The task writes
 * prefab_ and error_ as plain members, and finish publishes them through done_, so other threads
 * must see is_done before reading either. The task holds a raw pointer to the operation and a
 * reference to the resources: the destructor's wait covers the first, and the caller must keep the
 * resources alive.
 */
#include "engine/core/prefab_load.hpp"

#include <set>

#include "engine/core/resources.hpp"
#include "engine/core/scene_ahead.hpp"
#include "engine/core/scene_loader.hpp"

namespace engine {

namespace {

std::atomic<int> g_in_flight{0};

void collect_texts(const Json& value, const Resources& resources, std::set<std::string>& seen,
                   std::vector<std::string>& out) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (resources.can_prepare(text) && seen.insert(text).second) out.push_back(text);
  } else if (value.is_array() || value.is_object()) {
    for (const auto& item : value) collect_texts(item, resources, seen, out);
  }
}

}  // namespace

std::vector<std::string> preparable_assets(const Json& document, const Resources& resources) {
  std::set<std::string> seen;
  std::vector<std::string> paths;
  collect_texts(document, resources, seen, paths);
  return paths;
}

void prepare_assets(Resources& resources, const std::vector<std::string>& paths, std::atomic<int>& done,
                    const std::atomic<bool>& cancel) {
  for (const std::string& path : paths) {
    if (cancel.load(std::memory_order_relaxed)) return;
    resources.prepare(path);  // one that fails is reported again by its load
    done.fetch_add(1, std::memory_order_relaxed);
  }
}

std::shared_ptr<PrefabLoad> load_prefab_async(Resources& resources, const std::string& path) {
  std::shared_ptr<PrefabLoad> op(new PrefabLoad());
  // Counted before the task exists, so that the decrement in finish can't come first.
  g_in_flight.fetch_add(1, std::memory_order_relaxed);
  op->task_ = std::make_unique<AheadTask>([raw = op.get(), &resources, path] { raw->run(resources, path); });
  return op;
}

PrefabLoad::~PrefabLoad() {
  // prepare_assets checks this before each path; a read or preparation already under way runs to
  // its end.
  cancel_.store(true);
  task_.reset();  // waits for the work
}

int PrefabLoad::in_flight() { return g_in_flight.load(std::memory_order_relaxed); }

float PrefabLoad::progress() const {
  if (is_done()) return 1.0f;
  // The total stays 0 until the document is parsed. With 4 assets and 2 of them done the result is
  // 0.1 + 0.9 * 2 / 4 = 0.55.
  const int total = assets_total_.load(std::memory_order_relaxed);
  if (total == 0) return 0.0f;
  // Reading and parsing the document is the first tenth.
  return 0.1f + 0.9f * static_cast<float>(assets_done_.load(std::memory_order_relaxed)) / static_cast<float>(total);
}

void PrefabLoad::run(Resources& resources, const std::string& path) {
  try {
    auto prefab = load_prefab(resources, path);
    const auto assets = preparable_assets(prefab->document(), resources);
    assets_total_.store(static_cast<int>(assets.size()), std::memory_order_relaxed);
    prepare_assets(resources, assets, assets_done_, cancel_);
    prefab_ = std::move(prefab);
  } catch (const std::exception& e) {
    error_ = e.what();
  }
  finish();
}

void PrefabLoad::finish() {
  // The exchange lets only the first call lower the count, and its release half pairs with the
  // acquire in is_done.
  if (!done_.exchange(true, std::memory_order_acq_rel)) g_in_flight.fetch_sub(1, std::memory_order_relaxed);
}

}  // namespace engine
