#pragma once

// Registers the base page manager, the base pages and the interaction helpers for scene data and automation.
void register_game_framework_types();
