/*
 * Calls register_type() once on each of seven content classes, in a fixed sequence; a class added
 * to this set needs its own include and its own call here.
 */
#include "content/register_content_types.hpp"

#include "content/asset_bundle_load.hpp"
#include "content/asset_bundle_manager.hpp"
#include "content/btn_controll.hpp"
#include "content/download_manager.hpp"
#include "content/instantate_async_manager.hpp"
#include "content/scene_controll.hpp"

void register_content_types() {
  AssetBundle_Manager::register_type();
  DownloadManager::register_type();
  Data_Controll::register_type();
  Btn_Controll::register_type();
  Scene_Controll::register_type();
  AssetBundleLoad::register_type();
  InstantateAsyncManager::register_type();
}
