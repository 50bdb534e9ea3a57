/*
 * Holds text values in memory and mirrors them to a JSON file in such a way that an interrupted
 * write leaves something to load. Loading takes the file itself if it parses, else what its
 * complete lines, the temp file or the backup can give. Changes only mark the store dirty; flush
 * then writes the temp file, links the backup, renames and syncs the folder, in that order. Values
 * restored at load are marked dirty too, so the next flush puts them under the real name.
 */
#include "engine/store/preferences.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/data_written.hpp"
#include "engine/core/file_read.hpp"
#include "engine/store/log.hpp"
#include "engine/store/synced_file.hpp"

namespace engine::store {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Far above what the app stores (a few hundred bytes); a larger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

// Appends to the whole name, so "a.json" gives "a.json.tmp" in the same folder, where a rename can
// replace the file in one step.
fs::path with_suffix(const fs::path& file, const std::string& suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// A preference file's text, or why there is none. An unreadable file is logged and counts
// as a damaged one: the next file in line is asked.
struct FileText {
  std::optional<std::string> text;
  // No text with this false means the file is missing, which is normal on a first start and not
  // logged.
  bool unreadable = false;
};

FileText read_all(const fs::path& file) {
  auto read = read_text_file(file, kMaxFileBytes);
  if (read.ok()) return {std::move(read.bytes), false};
  if (read.missing) return {};
  log::error("preferences: cannot read " + file.string() + ": " + read.error);
  return {std::nullopt, true};
}

// A whole file: a JSON object whose values are all texts.
std::optional<std::map<std::string, std::string>> parse_whole(const std::string& text) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  std::map<std::string, std::string> out;
  for (auto it = j.begin(); it != j.end(); ++it) {
    // One value that is not a text rejects the whole file; for the main file, load then goes
    // through it line by line.
    if (!it.value().is_string()) return std::nullopt;
    out[it.key()] = it.value().get<std::string>();
  }
  return out;
}

// The complete `"key": "value"` lines of a file cut short (the file keeps one key per line).
std::map<std::string, std::string> recover_lines(const std::string& text) {
  std::map<std::string, std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::string_view v(line);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == ',' || v.back() == '\r')) v.remove_suffix(1);
    if (v.empty() || v.front() != '"') continue;
    // Braces make the line an object of its own. In a file cut after `"a": "1",` and `"b": "2`,
    // the first line yields a, while the second lacks its closing quote and is skipped.
    Json j = Json::parse("{" + std::string(v) + "}", nullptr, false);
    if (j.is_discarded() || !j.is_object() || j.size() != 1 || !j.begin().value().is_string()) continue;
    out[j.begin().key()] = j.begin().value().get<std::string>();
  }
  return out;
}

fs::path free_torn_name(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path p = with_suffix(file, ".torn-" + std::to_string(n));
    if (!fs::exists(p)) return p;
  }
}

bool write_synced(const fs::path& path, const std::string& data, std::string& error) {
  return store::write_synced(path, data.data(), data.size(), O_TRUNC, error);
}

void sync_folder(const fs::path& folder) {
  // A bare file name has no parent path, so the current folder is synced.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) { load(); }

void PreferenceStore::load() {
  const fs::path tmp = with_suffix(file_, ".tmp");
  const fs::path bak = with_suffix(file_, ".bak");
  std::error_code ec;
  // Read before anything is moved: the recovery below works from this text after the file has been
  // renamed away.
  const FileText main = read_all(file_);
  const FileText pending = read_all(tmp);

  if (main.unreadable) set_file_aside("cannot be read; keys restored from the unfinished write or the backup");
  if (main.text) {
    if (auto whole = parse_whole(*main.text)) {
      values_ = std::move(*whole);
    } else {
      set_file_aside("does not parse; keys recovered from its complete lines and from the backup");
      if (auto b = read_all(bak).text) {
        if (auto backup = parse_whole(*b)) values_ = std::move(*backup);
      }
      // Applied over the backup, so the file's own lines win: a backup with a=1, b=2 and a
      // recovered a=3 give a=3, b=2.
      for (auto& [k, v] : recover_lines(*main.text)) values_[k] = std::move(v);
      dirty_ = true;
    }
  } else if (pending.text && parse_whole(*pending.text)) {
    // The last write finished its temp file but not the rename.
    values_ = std::move(*parse_whole(*pending.text));
    log::warning("preferences: completed an unfinished write of " + file_.string());
    dirty_ = true;
  } else if (auto b = read_all(bak).text) {
    if (auto backup = parse_whole(*b)) {
      values_ = std::move(*backup);
      log::warning("preferences: " + file_.string() + (main.unreadable ? " unreadable" : " missing") +
                   "; restored from " + bak.string());
      dirty_ = true;
    } else {
      log::error("preferences: backup " + bak.string() + " does not parse; starting from defaults");
    }
  } else if (main.unreadable) {
    log::error("preferences: no usable backup of " + file_.string() + "; starting from defaults");
  }
  if (pending.text || pending.unreadable) {
    if (main.text) log::warning("preferences: discarded an unfinished write " + tmp.string());
    // An empty folder of that name goes too; anything else stays and the next write reports it.
    fs::remove(tmp, ec);
  }
}

void PreferenceStore::set_file_aside(const std::string& why) {
  std::error_code ec;
  const fs::path aside = free_torn_name(file_);
  fs::rename(file_, aside, ec);
  if (ec) {
    log::error("preferences: " + file_.string() + " " + why + "; cannot set it aside: " + ec.message());
    return;
  }
  set_aside_.push_back(aside);
  log::error("preferences: " + file_.string() + " " + why + "; kept as " + aside.string());
}

void PreferenceStore::set(const std::string& key, std::string value) {
  auto it = values_.find(key);
  // Setting an equal value does not mark the store dirty, so it causes no disk write at the next
  // flush.
  if (it != values_.end() && it->second == value) return;
  values_[key] = std::move(value);
  dirty_ = true;
}

std::string PreferenceStore::get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

bool PreferenceStore::has(const std::string& key) const { return values_.count(key) > 0; }

void PreferenceStore::remove(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

std::vector<std::string> PreferenceStore::keys() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : values_) out.push_back(k);
  return out;
}

bool PreferenceStore::flush() {
  if (!dirty_) return true;
  // dirty_ stays set on failure, so the next flush tries again.
  if (!write_file()) return false;
  dirty_ = false;
  return true;
}

bool PreferenceStore::write_file() {
  std::error_code ec;
  const fs::path folder = file_.parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  Json j = Json::object();
  for (const auto& [k, v] : values_) j[k] = v;
  // One key per line, so a file cut short still holds its complete lines.
  const std::string text = j.dump(1) + "\n";
  const fs::path tmp = with_suffix(file_, ".tmp");
  const fs::path bak = with_suffix(file_, ".bak");
  std::string error;
  // Until this succeeds the file and its backup are untouched, so a full disk costs only the temp
  // file.
  if (!write_synced(tmp, text, error)) {
    log::error("preferences: cannot write " + tmp.string() + ": " + error);
    fs::remove(tmp, ec);
    return false;
  }
  if (fs::exists(file_)) {
    // The old backup goes first because creating a hard link fails when the name exists.
    fs::remove(bak, ec);
    // A link, unlike a rename, keeps the file present under its own name until the new one
    // replaces it. The rename below changes only what that name points to, so the backup keeps the
    // old content.
    fs::create_hard_link(file_, bak, ec);
    // Covers file systems without hard links.
    if (ec) fs::copy_file(file_, bak, fs::copy_options::overwrite_existing, ec);
  }
  fs::rename(tmp, file_, ec);
  if (ec) {
    log::error("preferences: cannot replace " + file_.string() + ": " + ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  // Comes after the rename because the sync has to cover it; otherwise a power cut could bring
  // back the old folder entry.
  sync_folder(folder);
  data_written();
  return true;
}

}  // namespace engine::store
