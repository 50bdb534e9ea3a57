/*
 * Registers a single video component, MediaPlayerCtrl, by delegating to its own register_type().
 */
#include "video/video_types.hpp"

#include "video/media_player_ctrl.hpp"

void register_video_types() { MediaPlayerCtrl::register_type(); }
