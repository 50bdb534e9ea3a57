#pragma once

namespace engine {

// Tells the platform that files of the data folder changed (a download, an install, the
// preferences): nothing on the desktop, where every such write is synced as it happens; the
// browser copies the folder to its IndexedDB store at once, so a closed tab loses nothing.
void data_written();

}  // namespace engine
