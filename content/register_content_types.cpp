#include "content/register_content_types.hpp"

#include "content/AssetBundleLoad.hpp"
#include "content/AssetBundle_Manager.hpp"
#include "content/Btn_Controll.hpp"
#include "content/DownloadManager.hpp"
#include "content/InstantateAsyncManager.hpp"
#include "content/Scene_Controll.hpp"

void register_content_types() {
  AssetBundle_Manager::register_type();
  DownloadManager::register_type();
  Data_Controll::register_type();
  Btn_Controll::register_type();
  Scene_Controll::register_type();
  AssetBundleLoad::register_type();
  InstantateAsyncManager::register_type();
}
