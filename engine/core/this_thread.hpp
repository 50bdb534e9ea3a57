#pragma once
// What a worker thread asks of the platform about itself.

namespace engine {

// The calling thread's name in debuggers and profilers (up to 15 characters); nothing where
// threads have no names (the browser's workers).
void name_this_thread(const char* name);

// Cores this process may run on (its affinity where the platform has one), at least 1.
unsigned usable_cores();

}  // namespace engine
