#include "engine/core/data_written.hpp"

namespace engine {

void data_written() {}

}  // namespace engine
