#pragma once

// Registers the page manager (base and the twelve volumes), the base pages and the
// interaction helpers for scene data and automation.
void register_game_framework_types();
