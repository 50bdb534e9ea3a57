#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine::store {

// Text values by text key, kept in one file. Writes are atomic: a temp file in the same
// folder is written and synced, the previous file becomes "<file>.bak", the temp file is
// renamed over the file and the folder is synced. At load a file that does not parse is
// kept aside as "<file>.torn-<n>" (never overwritten), its complete lines are recovered
// and the keys it lost come from the backup. A file that cannot be read (an I/O error, a
// folder of that name) is set aside the same way and the backup, else the defaults, hold.
class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path file);

  void set(const std::string& key, std::string value);
  // The empty text when the key is missing.
  std::string get(const std::string& key) const;
  bool has(const std::string& key) const;
  void remove(const std::string& key);
  std::vector<std::string> keys() const;

  // Writes the file when something changed; false (and logged) when writing failed.
  bool flush();
  bool dirty() const { return dirty_; }
  const std::filesystem::path& file() const { return file_; }
  // Files set aside at load because they did not parse or could not be read.
  const std::vector<std::filesystem::path>& set_aside() const { return set_aside_; }

 private:
  void load();
  // Moves the file to a free "<file>.torn-<n>" and logs why.
  void set_file_aside(const std::string& why);
  bool write_file();

  std::filesystem::path file_;
  std::map<std::string, std::string> values_;
  bool dirty_ = false;
  std::vector<std::filesystem::path> set_aside_;
};

}  // namespace engine::store
