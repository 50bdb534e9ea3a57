#include "video/video_types.hpp"

#include "video/MediaPlayerCtrl.hpp"

void register_video_types() { MediaPlayerCtrl::register_type(); }
