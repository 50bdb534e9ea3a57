#pragma once

// Registers the app core's component types (DataManager, WWWHelper).
void register_core_types();
