#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// A source of files by relative path (the app data folder, an opened package).
class FileProvider {
 public:
  virtual ~FileProvider() = default;
  virtual std::optional<std::vector<unsigned char>> read(const std::string& path) const = 0;
  virtual bool exists(const std::string& path) const = 0;
};

class FolderProvider : public FileProvider {
 public:
  explicit FolderProvider(std::filesystem::path root) : root_(std::move(root)) {}
  std::optional<std::vector<unsigned char>> read(const std::string& path) const override;
  bool exists(const std::string& path) const override;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// True for a relative path that stays inside its root: no "..", no absolute path,
// no backslash or control character.
bool is_safe_relative_path(std::string_view path);

// Built-in resources and asset loading by path. Providers are searched newest first.
// Loads run on the main thread; reading files and prepare() may also run on workers.
class Resources {
 public:
  void set_root(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }
  void add_provider(std::shared_ptr<FileProvider> provider);
  void remove_provider(const FileProvider* provider);

  std::optional<std::vector<unsigned char>> read_bytes(const std::string& path) const;
  std::optional<std::string> read_text(const std::string& path) const;
  bool exists(const std::string& path) const;

  template <class T>
  using Loader = std::function<std::shared_ptr<T>(Resources&, const std::string& path)>;

  // The heavy part of a load that may run on any thread: the bytes of the file `found` turned
  // into what load<T>(path) returns (a sound decoded, say). Chosen by the path's extension
  // (".ogg"); a path without one is looked for with each registered extension in turn.
  using Preparer = std::function<std::shared_ptr<void>(const std::string& path, const std::string& found,
                                                       const std::vector<unsigned char>& bytes)>;
  template <class T>
  void set_preparer(const std::string& extension, Preparer preparer) {
    std::lock_guard lock(mutex_);
    preparers_.insert_or_assign(extension, PreparerEntry{std::type_index(typeid(T)), std::move(preparer)});
  }
  bool can_prepare(const std::string& path) const;
  // Reads and prepares the asset at `path` ahead of its load (any thread); the next load<T>
  // of that path takes the result instead of loading. False when no preparer applies, the
  // file is missing or the preparer gives nothing.
  bool prepare(const std::string& path);

  template <class T>
  void set_loader(Loader<T> loader) {
    loaders_[std::type_index(typeid(T))] = [loader](Resources& r, const std::string& p) -> std::shared_ptr<void> {
      return loader(r, p);
    };
  }
  // Loads (once, then cached) the asset of type T at `path`; nullptr when missing.
  template <class T>
  std::shared_ptr<T> load(const std::string& path) {
    const std::type_index type(typeid(T));
    auto key = std::make_pair(type, path);
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<T>(it->second);
    if (auto ready = take_prepared(type, path)) {
      cache_[key] = ready;
      return std::static_pointer_cast<T>(ready);
    }
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) return nullptr;
    auto asset = loader->second(*this, path);
    if (asset) cache_[key] = asset;
    return std::static_pointer_cast<T>(asset);
  }
  template <class T>
  bool has_loader() const { return loaders_.count(std::type_index(typeid(T))) > 0; }
  // Forgets loaded assets (what live objects hold stays alive) and prepared ones not yet taken.
  void clear_cache();

 private:
  struct PreparerEntry {
    std::type_index type;
    Preparer prepare;
  };
  std::shared_ptr<void> take_prepared(std::type_index type, const std::string& path);
  // The preparer of the path's extension, or "" for a path without one (under mutex_).
  const PreparerEntry* preparer_for(const std::string& path) const;

  mutable std::mutex mutex_;  // guards providers_, preparers_ and prepared_
  std::filesystem::path root_;
  std::vector<std::shared_ptr<FileProvider>> providers_;
  std::map<std::type_index, std::function<std::shared_ptr<void>(Resources&, const std::string&)>> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
  std::map<std::string, PreparerEntry> preparers_;  // by extension
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> prepared_;
};

}  // namespace engine
