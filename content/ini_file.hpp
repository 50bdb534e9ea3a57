/*
 * Declares a key/value store that is filled from a file, a stream or text in memory, changed
 * through typed setters, and written back as text. Entries are held as shared KeyPair objects, in
 * a list for sequence and in a map for lookup by full key. The typed Set and Get overloads only
 * choose a conversion by argument type and pass on to the named SetX and GetX methods. A current
 * group is part of the object's state, so callers open it with BeginGroup, use short keys, and
 * close it with EndGroup.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// INI-style key/value file: groups "[a/b]", entries "key = value", comments "; ..." or "# ...".
// Package info files ("AssetBundleInfo.txt") are written and read with it.
class IniFile {
 public:
  class KeyPair {
   public:
    KeyPair() = default;
    // The strings are taken by value and moved into the fields, so a caller that passes
    // temporaries pays for no copy.
    KeyPair(std::string k, std::string v, std::string c)
        : key(std::move(k)), value(std::move(v)), comment(std::move(c)) {}
    std::string key;  // full key: group prefix + name
    std::string value;
    std::string comment;

    std::string ToString() const;
    bool Equals(const KeyPair& other) const;
    bool operator==(const KeyPair& other) const { return Equals(other); }
    std::size_t GetHashCode() const;
  };

  // Text to parse (an HTTP reply body, a text resource).
  struct Text {
    // A view, not a copy: the characters must stay alive until the constructor or Parse that reads
    // them has returned.
    std::string_view text;
  };

  IniFile() = default;
  // The string is a file name with its extension, such as "Data/05/AssetBundleInfo.txt". Text that
  // is already in memory goes through Text, which keeps the two meanings of a string apart.
  explicit IniFile(const std::string& file);
  explicit IniFile(Text text);

  // Relative to the persistent data path; a missing file leaves the object empty.
  void Load(const std::string& fileName);
  void Load(std::istream& reader);
  void Parse(std::string_view text);
  // Writes persistent data path + "/" + fileName + ".txt".
  void Save(const std::string& fileName) const;
  void Save(std::ostream& writer) const;
  std::string ToString() const;

  void BeginGroup(const std::string& group);
  void EndGroup();
  // Refers to the live member, so a kept reference shows the new group after BeginGroup or
  // EndGroup. Copy the string if the old group is needed later.
  const std::string& currentGroup() const { return mCurrentGroup; }

  void SetInt(const std::string& key, int value, const std::string& comment = "");
  void SetFloat(const std::string& key, float value, const std::string& comment = "");
  void SetDouble(const std::string& key, double value, const std::string& comment = "");
  void SetBool(const std::string& key, bool value, const std::string& comment = "");
  void SetByteArray(const std::string& key, const std::vector<std::uint8_t>& value, const std::string& comment = "");
  void SetString(const std::string& key, const std::string& value, const std::string& comment = "");

  // The overload is picked by the static type. A char or short promotes to int, but a long or
  // unsigned int converts equally well to int, float, double and bool, so such a call is ambiguous
  // and needs a cast.
  void Set(const std::string& key, int value, const std::string& comment = "") { SetInt(key, value, comment); }
  void Set(const std::string& key, float value, const std::string& comment = "") { SetFloat(key, value, comment); }
  void Set(const std::string& key, double value, const std::string& comment = "") { SetDouble(key, value, comment); }
  void Set(const std::string& key, bool value, const std::string& comment = "") { SetBool(key, value, comment); }
  void Set(const std::string& key, const std::vector<std::uint8_t>& value, const std::string& comment = "") {
    SetByteArray(key, value, comment);
  }
  void Set(const std::string& key, const std::string& value, const std::string& comment = "") {
    SetString(key, value, comment);
  }
  // Needed for string literals: without it a const char* would convert to bool in preference to
  // std::string, and Set("k", "v") would store a bool. The pointer must not be null, since a
  // std::string is built from it.
  void Set(const std::string& key, const char* value, const std::string& comment = "") {
    SetString(key, value, comment);
  }
  // Any other value: its text form.
  template <class T>
    requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<T, std::string>)
  void Set(const std::string& key, const T& value, const std::string& comment = "") {
    // Works for a type that has a stream operator. An unscoped enum also lands here and is stored
    // as its number, so an enumerator with value 3 becomes "3".
    std::ostringstream out;
    out << value;
    SetString(key, out.str(), comment);
  }

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  double GetDouble(const std::string& key, double defaultValue = 0) const;
  bool GetBool(const std::string& key, bool defaultValue = false) const;
  std::vector<std::uint8_t> GetByteArray(const std::string& key, const std::vector<std::uint8_t>& defaultValue = {}) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

  // The default value also selects the return type: Get("k", 0) reads an int, Get("k", 0.0) a
  // double.
  int Get(const std::string& key, int defaultValue) const { return GetInt(key, defaultValue); }
  float Get(const std::string& key, float defaultValue) const { return GetFloat(key, defaultValue); }
  double Get(const std::string& key, double defaultValue) const { return GetDouble(key, defaultValue); }
  bool Get(const std::string& key, bool defaultValue) const { return GetBool(key, defaultValue); }
  std::vector<std::uint8_t> Get(const std::string& key, const std::vector<std::uint8_t>& defaultValue) const {
    return GetByteArray(key, defaultValue);
  }
  std::string Get(const std::string& key, const std::string& defaultValue) const { return GetString(key, defaultValue); }
  // Keeps a literal default from selecting the bool overload, for the same reason as in Set; null
  // is not allowed here either.
  std::string Get(const std::string& key, const char* defaultValue) const { return GetString(key, defaultValue); }
  std::string Get(const std::string& key) const { return GetString(key, ""); }

  bool ContainsKey(const std::string& key) const;
  bool Remove(const std::string& key);
  bool RenameKey(const std::string& key, const std::string& newKey);
  void Clear();

  // Returned by value, so changing the result leaves the file object as it was. read_package_files
  // uses the size of this list, with a group open, as its entry count.
  std::vector<std::string> keys() const;
  std::vector<KeyPair> values() const;
  std::size_t count() const;

  bool Equals(const IniFile& other) const;
  bool operator==(const IniFile& other) const { return Equals(other); }
  std::size_t GetHashCode() const;

  // Where Load and Save resolve file names (the app's persistent data folder).
  static std::string persistentDataPath();

 private:
  void set_value(const std::string& key, std::string value, const std::string& comment);
  // The pointer does not own the entry; do not keep it across a call that removes or clears
  // entries.
  const KeyPair* find(const std::string& key) const;
  void put(const std::string& fullKey, std::string value, std::string comment);

  // The list and the map can share one KeyPair per entry, so adding or removing has to touch both.
  // Copying an IniFile copies these pointers, and both objects then refer to the same KeyPairs.
  std::vector<std::shared_ptr<KeyPair>> mKeysList;
  std::map<std::string, std::shared_ptr<KeyPair>> mKeysMap;
  std::vector<std::string> mUsedGroupsList;
  std::string mCurrentGroup;
};
