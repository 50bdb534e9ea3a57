/*
 * Holds INI text as a list of entries, which keeps their order, and a map from full key to the
 * same shared entries for lookup; the two have to change together. A full key is the group path
 * plus the name, such as "audio/bgm/volume", and callers give keys relative to mCurrentGroup,
 * which BeginGroup and EndGroup move. Parse replaces the whole content, put adds or overwrites one
 * entry, and ToString writes the list back under group headers. Values stay text: setters format
 * them, and getters parse them or return the caller's default.
 */
#include "content/ini_file.hpp"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <iterator>
#include <ostream>
#include <system_error>

#include "engine/core/config.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/file_read.hpp"
#include "engine/core/log.hpp"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

// The result is a view into the caller's text and lives no longer than that text.
std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Returns true for a key to reject. An '=' would split the line too early on reading: key "a=b"
// with value 1 would be saved as "a=b = 1" and come back as key "a", value "b = 1".
bool invalid_key(const std::string& key) {
  if (key.find('=') == std::string::npos) return false;
  engine::log::error("Invalid key name: " + key);
  return true;
}

template <class T>
bool parse_number(std::string_view text, T& out) {
  text = trim(text);
  // from_chars accepts a leading '-' but not a '+'.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  if constexpr (std::is_integral_v<T>) {
    const std::from_chars_result r = std::from_chars(text.data(), end, out, 10);
    // Both tests count: "12abc" yields 12 but stops before the end, and "99999999999" is out of
    // range for an int.
    return r.ec == std::errc() && r.ptr == end;
  } else {
    return engine::parse_float(text, out);
  }
}

template <class T>
std::string number_text(T value) {
  if constexpr (std::is_integral_v<T>) {
    // A 64-bit integer needs at most 20 characters, so to_chars cannot run out of room here.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
  } else {
    return engine::float_text(value);
  }
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative values, which bytes of non-ASCII text can be as plain char;
  // hence the casts.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Parse trims values, so a space or tab at either end survives a save and load only inside quotes.
bool needs_quotes(const std::string& v) {
  if (v.empty()) return false;
  auto edge = [](char c) { return c == ' ' || c == '\t'; };
  return edge(v.front()) || edge(v.back());
}

}  // namespace

// --- KeyPair ---

std::string IniFile::KeyPair::ToString() const {
  return "[KeyPair: key=" + key + ", value=" + value + ", comment=" + comment + "]";
}

bool IniFile::KeyPair::Equals(const KeyPair& other) const {
  return key == other.key && value == other.value && comment == other.comment;
}

// Hashing the key alone agrees with Equals, since equal pairs have equal keys; pairs differing
// only in value share a hash.
std::size_t IniFile::KeyPair::GetHashCode() const { return std::hash<std::string>{}(key); }

// --- construction, loading, saving ---

IniFile::IniFile(const std::string& file) { Load(file); }

IniFile::IniFile(Text text) { Parse(text.text); }

std::string IniFile::persistentDataPath() { return engine::config().data_dir; }

void IniFile::Load(const std::string& fileName) {
  const std::filesystem::path path = persistentDataPath() + "/" + fileName;
  std::error_code ec;
  // A missing file is an ordinary empty start and logs nothing, unlike one that exists but cannot
  // be read.
  if (!std::filesystem::exists(path, ec)) {
    Clear();
    return;
  }
  const auto read = engine::read_text_file(path);
  if (!read.ok()) {
    engine::log::error("Could not open file: " + path.string());
    engine::log::warning("IniFile: " + read.error);
    Clear();
    return;
  }
  Parse(read.bytes);
}

void IniFile::Load(std::istream& reader) {
  std::string text((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
  Parse(text);
}

void IniFile::Parse(std::string_view text) {
  Clear();
  // A UTF-8 byte order mark left in place would hide a '[' or ';' at the start of the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string pending_comment;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;

    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line.back() == ']' && line.size() >= 2) {
        std::string_view name = line.substr(1, line.size() - 2);
        // A header replaces the whole prefix and does not nest: "[a/b]" gives "a/b/" whatever came
        // before, and "[]" returns to ungrouped keys. A header without its ']' leaves the earlier
        // group in force.
        mCurrentGroup = name.empty() ? std::string() : std::string(name) + "/";
      } else {
        engine::log::error("Trailing ']' character not found in line: " + std::string(line));
      }
      continue;
    }
    if (line.front() == ';' || line.front() == '#') {
      // Kept for the next entry, across blank lines and headers; of several comment lines in a row
      // the last one wins.
      pending_comment = std::string(trim(line.substr(1)));
      continue;
    }
    // The first '=' splits the line, so "url = a=b" gives the value "a=b".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;
    std::string key(trim(line.substr(0, eq)));
    std::string_view value = trim(line.substr(eq + 1));
    if (value.size() > 1 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    put(mCurrentGroup + key, std::string(value), std::move(pending_comment));
    // A moved-from string has no specified content, so it is emptied before the next line.
    pending_comment.clear();
  }
  // Otherwise the last header's group would prefix the keys of later calls.
  mCurrentGroup.clear();
}

void IniFile::Save(const std::string& fileName) const {
  // The name gets ".txt" here but not in Load: what Save("a") writes is read with Load("a.txt").
  const std::filesystem::path path = persistentDataPath() + "/" + fileName + ".txt";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) Save(out);
  // Flushing before the test brings out write errors that the buffer would still hide.
  out.flush();
  if (!out) {
    engine::log::error("Impossible to save file: " + fileName + ".txt");
    engine::log::warning("IniFile: could not write " + path.string());
  }
}

void IniFile::Save(std::ostream& writer) const { writer << ToString(); }

std::string IniFile::ToString() const {
  std::string out;
  std::string previous_group;
  bool first = true;
  for (const auto& entry : mKeysList) {
    // The last slash divides group and name: "audio/bgm/volume" becomes group "audio/bgm" and name
    // "volume".
    const std::size_t slash = entry->key.rfind('/');
    const std::string group = slash == std::string::npos ? std::string() : entry->key.substr(0, slash);
    const std::string name = slash == std::string::npos ? entry->key : entry->key.substr(slash + 1);
    // Only the previous entry's group is compared, so entries of mixed groups repeat a header,
    // which Parse reads back the same. An ungrouped entry after a grouped one writes "[]".
    if (group != previous_group) {
      if (!first) out += "\n";
      out += "[" + group + "]\n\n";
      previous_group = group;
    }
    if (!entry->comment.empty()) out += "; " + entry->comment + "\n";
    if (needs_quotes(entry->value)) {
      out += name + " = \"" + entry->value + "\"\n";
    } else {
      out += name + " = " + entry->value + "\n";
    }
    first = false;
  }
  return out;
}

// --- groups ---

void IniFile::BeginGroup(const std::string& group) {
  // Saves the whole prefix, so EndGroup restores it exactly even when the group name contains a
  // slash. "a" and then "b" give "a/b/".
  mUsedGroupsList.push_back(mCurrentGroup);
  mCurrentGroup += group + "/";
}

void IniFile::EndGroup() {
  if (mUsedGroupsList.empty()) {
    engine::log::error("Failed to close group. There is no more openned group");
    return;
  }
  mCurrentGroup = mUsedGroupsList.back();
  mUsedGroupsList.pop_back();
}

// --- entries ---

void IniFile::put(const std::string& fullKey, std::string value, std::string comment) {
  if (auto it = mKeysMap.find(fullKey); it != mKeysMap.end()) {
    // Changed in place, the entry keeps its position in the list. The comment is replaced as well,
    // so an empty one erases the old.
    it->second->value = std::move(value);
    it->second->comment = std::move(comment);
    return;
  }
  auto entry = std::make_shared<KeyPair>(fullKey, std::move(value), std::move(comment));
  mKeysList.push_back(entry);
  mKeysMap.emplace(fullKey, std::move(entry));
}

void IniFile::set_value(const std::string& key, std::string value, const std::string& comment) {
  if (invalid_key(key)) return;
  put(mCurrentGroup + key, std::move(value), comment);
}

const IniFile::KeyPair* IniFile::find(const std::string& key) const {
  auto it = mKeysMap.find(mCurrentGroup + key);
  return it == mKeysMap.end() ? nullptr : it->second.get();
}

void IniFile::SetInt(const std::string& key, int value, const std::string& comment) {
  set_value(key, number_text(value), comment);
}
void IniFile::SetFloat(const std::string& key, float value, const std::string& comment) {
  set_value(key, number_text(value), comment);
}
void IniFile::SetDouble(const std::string& key, double value, const std::string& comment) {
  set_value(key, number_text(value), comment);
}
void IniFile::SetBool(const std::string& key, bool value, const std::string& comment) {
  set_value(key, value ? "True" : "False", comment);
}
void IniFile::SetByteArray(const std::string& key, const std::vector<std::uint8_t>& value, const std::string& comment) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(value.size() * 2);
  for (std::uint8_t b : value) {
    text += digits[b >> 4];
    text += digits[b & 0xF];
  }
  set_value(key, std::move(text), comment);
}
void IniFile::SetString(const std::string& key, const std::string& value, const std::string& comment) {
  set_value(key, value, comment);
}

int IniFile::GetInt(const std::string& key, int defaultValue) const {
  if (invalid_key(key)) return defaultValue;
  const KeyPair* e = find(key);
  int v = 0;
  // A failed parse may already have written to v ("12abc" leaves 12), so v counts only on success.
  return e && parse_number(e->value, v) ? v : defaultValue;
}

float IniFile::GetFloat(const std::string& key, float defaultValue) const {
  if (invalid_key(key)) return defaultValue;
  const KeyPair* e = find(key);
  float v = 0;
  return e && parse_number(e->value, v) ? v : defaultValue;
}

double IniFile::GetDouble(const std::string& key, double defaultValue) const {
  if (invalid_key(key)) return defaultValue;
  const KeyPair* e = find(key);
  double v = 0;
  return e && parse_number(e->value, v) ? v : defaultValue;
}

bool IniFile::GetBool(const std::string& key, bool defaultValue) const {
  if (invalid_key(key)) return defaultValue;
  const KeyPair* e = find(key);
  if (!e) return defaultValue;
  if (iequals(e->value, "true")) return true;
  if (iequals(e->value, "false")) return false;
  return defaultValue;
}

std::vector<std::uint8_t> IniFile::GetByteArray(const std::string& key,
                                                 const std::vector<std::uint8_t>& defaultValue) const {
  if (invalid_key(key)) return defaultValue;
  const KeyPair* e = find(key);
  // An empty array is stored as empty text and therefore reads back as the default.
  if (!e || e->value.empty() || e->value.size() % 2 != 0) return defaultValue;
  std::vector<std::uint8_t> out;
  out.reserve(e->value.size() / 2);
  for (std::size_t i = 0; i < e->value.size(); i += 2) {
    const int hi = hex_digit(e->value[i]);
    const int lo = hex_digit(e->value[i + 1]);
    // One bad digit rejects the whole array rather than returning part of it.
    if (hi < 0 || lo < 0) return defaultValue;
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return out;
}

std::string IniFile::GetString(const std::string& key, const std::string& defaultValue) const {
  if (invalid_key(key)) return defaultValue;
  const KeyPair* e = find(key);
  // An entry with an empty value returns that empty text; the default is for absent keys.
  return e ? e->value : defaultValue;
}

bool IniFile::ContainsKey(const std::string& key) const { return mKeysMap.count(mCurrentGroup + key) > 0; }

bool IniFile::Remove(const std::string& key) {
  const std::string full = mCurrentGroup + key;
  auto it = mKeysMap.find(full);
  // Removing an absent key counts as success.
  if (it == mKeysMap.end()) return true;
  const KeyPair* target = it->second.get();
  // List and map share the object, so comparing addresses finds the exact entry.
  std::erase_if(mKeysList, [&](const std::shared_ptr<KeyPair>& p) { return p.get() == target; });
  mKeysMap.erase(it);
  if (mKeysList.size() != mKeysMap.size()) {
    engine::log::error("Failed to remove key: " + key);
    return false;
  }
  return true;
}

bool IniFile::RenameKey(const std::string& key, const std::string& newKey) {
  // Answers before any lookup, so true here does not show that the key exists.
  if (key == newKey) return true;
  if (invalid_key(newKey)) return false;
  const std::string from = mCurrentGroup + key;
  const std::string to = mCurrentGroup + newKey;
  auto it = mKeysMap.find(from);
  if (it == mKeysMap.end()) {
    engine::log::error("Failed to rename key. There is no key with name: " + key);
    return false;
  }
  std::shared_ptr<KeyPair> entry = it->second;
  mKeysMap.erase(it);
  // An entry already under the new name gives way and leaves both containers, or the list would
  // hold two entries with one key.
  if (auto other = mKeysMap.find(to); other != mKeysMap.end()) {
    const KeyPair* displaced = other->second.get();
    std::erase_if(mKeysList, [&](const std::shared_ptr<KeyPair>& p) { return p.get() == displaced; });
    mKeysMap.erase(other);
  }
  // ToString and keys() read the name from the entry itself, so it has to change along with the
  // map key. The entry keeps its place in the list.
  entry->key = to;
  mKeysMap.emplace(to, std::move(entry));
  return true;
}

void IniFile::Clear() {
  mKeysList.clear();
  mKeysMap.clear();
  // Open groups are dropped too: after a Load inside BeginGroup, keys are ungrouped and the
  // matching EndGroup logs an error.
  mUsedGroupsList.clear();
  mCurrentGroup.clear();
}

std::vector<std::string> IniFile::keys() const {
  std::vector<std::string> out;
  // Nested groups are included: inside "a/", the entry "a/b/c" is listed as "b/c".
  for (const auto& e : mKeysList)
    if (e->key.starts_with(mCurrentGroup)) out.push_back(e->key.substr(mCurrentGroup.size()));
  return out;
}

std::vector<IniFile::KeyPair> IniFile::values() const {
  std::vector<KeyPair> out;
  for (const auto& e : mKeysList)
    if (e->key.starts_with(mCurrentGroup)) out.emplace_back(e->key.substr(mCurrentGroup.size()), e->value, e->comment);
  return out;
}

std::size_t IniFile::count() const {
  std::size_t n = 0;
  for (const auto& e : mKeysList)
    if (e->key.starts_with(mCurrentGroup)) ++n;
  return n;
}

bool IniFile::Equals(const IniFile& other) const {
  // With equal sizes, finding each key of one map in the other proves the key sets equal; the
  // order of entries plays no part.
  if (mKeysMap.size() != other.mKeysMap.size()) return false;
  for (const auto& [key, entry] : mKeysMap) {
    auto it = other.mKeysMap.find(key);
    if (it == other.mKeysMap.end() || !entry->Equals(*it->second)) return false;
  }
  return true;
}

std::size_t IniFile::GetHashCode() const {
  std::size_t sum = 0;
  // A sum does not depend on order, so files that Equals calls equal get the same hash.
  for (const auto& e : mKeysList) sum += e->GetHashCode();
  return sum;
}
