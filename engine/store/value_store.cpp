/*
 * Stores JSON values as text in the preference store and parses them back, with load_int_array
 * built on load. Nothing here calls flush.
 */
#include "engine/store/value_store.hpp"

namespace engine::store {

void ValueStore::save(const std::string& key, const nlohmann::json& value) { preferences_.set(key, value.dump()); }

std::optional<nlohmann::json> ValueStore::load(const std::string& key) const {
  if (!preferences_.has(key)) return std::nullopt;
  const std::string text = preferences_.get(key);
  // The false turns parse exceptions off; bad text gives a discarded value instead, which becomes
  // an error naming the key.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) throw ValueFormatError("value of \"" + key + "\" is not JSON: " + text);
  return j;
}

std::optional<std::vector<int>> ValueStore::load_int_array(const std::string& key) const {
  auto j = load(key);
  if (!j) return std::nullopt;
  if (!j->is_array()) throw ValueFormatError("value of \"" + key + "\" is not an array: " + j->dump());
  std::vector<int> out;
  out.reserve(j->size());
  for (const auto& e : *j) {
    // A number written as 2.0 parses as a float and is refused. An empty array gives an empty
    // vector, not nullopt.
    if (!e.is_number_integer()) throw ValueFormatError("value of \"" + key + "\" holds a non-integer: " + j->dump());
    out.push_back(e.get<int>());
  }
  return out;
}

void ValueStore::remove(const std::string& key) { preferences_.remove(key); }

}  // namespace engine::store
