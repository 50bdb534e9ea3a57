/*
 * Registers the automation command "sounds", whose handler builds its list afresh from the pool on
 * each call.
 */
#include "audio/sound_commands.hpp"

#include "audio/audio_manager.hpp"
#include "engine/automation/server.hpp"

namespace app {

void add_sound_commands() {
  engine::automation::add_command("sounds", [](const engine::Json&, engine::Json& reply) {
    engine::Json list = engine::Json::array();
    // Without a pool the reply still carries "sounds", as an empty array.
    if (AudioManager* pool = AudioManager::Existing()) {
      for (const auto& sound : pool->sounds) {
        // "volume" is the sound's own setting, "output_volume" what its output reports, or 0
        // without one.
        list.push_back({{"name", sound->name},
                        {"playing", sound->playing()},
                        {"loop", sound->loop},
                        {"volume", sound->volume},
                        {"output_volume", sound->source ? sound->source->volume() : 0.0f}});
      }
    }
    reply["sounds"] = std::move(list);
  });
}

}  // namespace app
