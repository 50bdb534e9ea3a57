#pragma once
// Declarations for headers that name JSON values and field codecs without reading or writing
// them: asset types declare their FieldCodec here, the definitions include field_codec.hpp.
#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;
struct ReadContext;

// Reads and writes one field type. Modules specialise it for their asset types.
template <class T, class Enable = void>
struct FieldCodec;

}  // namespace engine
