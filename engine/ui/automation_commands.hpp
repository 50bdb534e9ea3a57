#pragma once

namespace engine {
class Runtime;
}

namespace engine::ui {

// tap, drag, key and screenshot: real input through the pipeline, frames stepped between.
void add_automation_commands(Runtime& runtime);

}  // namespace engine::ui
