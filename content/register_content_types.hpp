#pragma once

// Registers the package downloaders, the container loader and their helpers.
void register_content_types();
