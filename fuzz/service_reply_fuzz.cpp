// The version reply and the volume list reply, field by field as the app state reads them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/data_manager.hpp"
#include "core/service_reply.hpp"
#include "fuzz_support.hpp"

namespace {

// Puts each known key that is present through both the text and the integer reader, whatever its
// JSON type, so mismatched types are tried too.
void read_fields(const nlohmann::json& object) {
  if (!object.is_object()) return;
  for (const char* key : {"Version", "NoticeUse", "upDataURL", "Url", "Path", "ArticleNo", "FileSizeTotal"}) {
    // operator[] on a const object must not be given a missing key, hence the lookup first.
    if (!object.contains(key)) continue;
    (void)service_reply::text_of(object[key]);
    (void)DataManager::FormatVolumeSize(service_reply::integer_of(object[key]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::quiet();
  const nlohmann::json reply =
      service_reply::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (reply.is_discarded()) return 0;
  // A reply may be one object or an array of them; read_fields ignores an array here, and the loop
  // below takes its entries.
  read_fields(reply);
  if (reply.is_array())
    for (const auto& entry : reply) read_fields(entry);
  return 0;
}
