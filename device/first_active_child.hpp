#pragma once

namespace engine {
class Object;
}

// The first child of `o` that is active itself, or null.
engine::Object* first_active_child(engine::Object& o);
