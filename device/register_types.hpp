#pragma once

// Registers the permission scene's and the screen-fit component types.
void register_device_types();
