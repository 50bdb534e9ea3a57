#pragma once
#include <memory>
#include <string>

#include "engine/core/field_codec.hpp"
#include "engine/core/resources.hpp"

namespace engine {

// Reads a field that names an asset by path: null (and, with `empty_is_none`, "") is no
// asset; any other path must load through the resource store, else the document is refused
// with "<noun> \"<path>\" <missing>".
template <class T>
void read_asset_path(const Json& j, std::shared_ptr<T>& out, ReadContext& ctx, const char* kind,
                     const std::string& noun, const std::string& missing, bool empty_is_none = true) {
  out = nullptr;
  if (j.is_null()) return;
  if (!j.is_string()) field_type_error(kind, j);
  const std::string path = j.get<std::string>();
  if (path.empty() && empty_is_none) return;
  const std::string named = noun + " \"" + path + "\"";
  if (!ctx.resources) throw SceneDataError(named + ": no resource store to load it from");
  out = ctx.resources->load<T>(path);
  if (!out) throw SceneDataError(named + " " + missing);
}

}  // namespace engine
