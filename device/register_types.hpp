#pragma once

// Registers the permission scene's, the screenshot's and the screen-fit component types.
void register_device_types();
