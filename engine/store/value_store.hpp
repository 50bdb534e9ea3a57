#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/store/preferences.hpp"

namespace engine::store {

// A stored value that is not what the reader expects.
class ValueFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Values kept as compact JSON text under a key of a preference store.
class ValueStore {
 public:
  explicit ValueStore(PreferenceStore& preferences) : preferences_(preferences) {}

  // An absent value (JSON null) is stored as the text null.
  void save(const std::string& key, const nlohmann::json& value);
  // nullopt when the key is missing; ValueFormatError when the text does not parse.
  std::optional<nlohmann::json> load(const std::string& key) const;
  // nullopt when the key is missing; ValueFormatError unless the text is an array of integers.
  std::optional<std::vector<int>> load_int_array(const std::string& key) const;
  void remove(const std::string& key);

 private:
  PreferenceStore& preferences_;
};

}  // namespace engine::store
