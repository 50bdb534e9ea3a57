#pragma once

// Counts one finished play of the volume being played (the app state's part number) and
// stores it; does nothing when the game runs without the app state.
void CountVolumeFinished();
