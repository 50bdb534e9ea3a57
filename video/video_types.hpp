#pragma once

// Registers the video components the scene data may name.
void register_video_types();
