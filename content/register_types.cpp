/*
 * Ties text names to the classes of the content code. One function adds the types to the registry
 * it is given, each under a string, and chains their fields and methods on as pairs of a name and
 * a member pointer. It creates no component and keeps no state of its own; the result lives in the
 * caller's registry. The compiler checks the pointers but not the strings, so a renamed member
 * stops the build here, while a misspelled name compiles.
 */
#include "content/register_types.hpp"

#include <string>

#include "content/asset_bundle_load.hpp"
#include "content/asset_bundle_manager.hpp"
#include "content/book_card_touch.hpp"
#include "content/book_state_controller.hpp"
#include "content/btn_controll.hpp"
#include "content/data_controll.hpp"
#include "content/download_manager.hpp"
#include "content/instantate_async_manager.hpp"
#include "content/scene_controll.hpp"
#include "content/wadle_book.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/core/registry.hpp"

namespace content {

void register_types(engine::TypeRegistry& registry) {
  registry.add<BookCardTouch>("BookCardTouch");
  // The strings repeat the members' spelling letter for letter, mixed forms such as downLoadSlider
  // and bookState_Controller included, so a lookup by name has to use the same letters.
  registry.add<AssetBundle_Manager>("AssetBundle_Manager")
      .field("assetBundleRootPath", &AssetBundle_Manager::assetBundleRootPath)
      .field("assetBundleFullPath", &AssetBundle_Manager::assetBundleFullPath)
      .field("downloadRootURL", &AssetBundle_Manager::downloadRootURL)
      .field("downloadFullURL", &AssetBundle_Manager::downloadFullURL)
      .field("assetBundleNames", &AssetBundle_Manager::assetBundleNames)
      .field("selectBookNum", &AssetBundle_Manager::selectBookNum)
      .field("iniVer", &AssetBundle_Manager::iniVer)
      .field("localVersion", &AssetBundle_Manager::localVersion)
      .field("newVersion", &AssetBundle_Manager::newVersion)
      .field("downLoadSlider", &AssetBundle_Manager::downLoadSlider)
      .field("dimBtn", &AssetBundle_Manager::dimBtn)
      .field("bookState_Controller", &AssetBundle_Manager::bookState_Controller)
      .field("oldBookState", &AssetBundle_Manager::oldBookState)
      .method("AssetBundle_Content_Checking", &AssetBundle_Manager::AssetBundle_Content_Checking)
      .method("ContentsCall", &AssetBundle_Manager::ContentsCall)
      .method("ErrorCall", &AssetBundle_Manager::ErrorCall)
      .method("NetworkChecking", &AssetBundle_Manager::NetworkChecking)
      .method("FolderCheck", &AssetBundle_Manager::FolderCheck)
      .method("CancelDownload", &AssetBundle_Manager::CancelDownload);
  // Some names, such as iniVer and FolderCheck, also stand under AssetBundle_Manager. Here they
  // point at DownloadManager's own members, so a change to one class does not carry over to the
  // other.
  registry.add<DownloadManager>("DownloadManager")
      .field("downloadURL", &DownloadManager::downloadURL)
      .field("assetBundleFullPath", &DownloadManager::assetBundleFullPath)
      .field("assetBundleNames", &DownloadManager::assetBundleNames)
      .field("iniVer", &DownloadManager::iniVer)
      .method("NetworkChecking", &DownloadManager::NetworkChecking)
      .method("FolderCheck", &DownloadManager::FolderCheck);
  registry.add<Data_Controll>("Data_Controll")
      .field("bookDownLoad", &Data_Controll::bookDownLoad)
      .field("bookVersion", &Data_Controll::bookVersion)
      .field("bundleWebPath", &Data_Controll::bundleWebPath);
  registry.add<Btn_Controll>("Btn_Controll")
      .field("index", &Btn_Controll::index)
      .field("data_Controll", &Btn_Controll::data_Controll)
      .field("assetBundle_Manager", &Btn_Controll::assetBundle_Manager)
      .field("button", &Btn_Controll::button)
      .field("progressBar", &Btn_Controll::progressBar)
      .method("BtnClick", &Btn_Controll::BtnClick);
  // ContentsChecking overwrites assetFullFolder, iniFile, assetBundleNames and contentFile as it
  // goes, so values put there beforehand do not last past it. bundleTxt is different: awake reads
  // it and appends it to the scene name to get the package's file name. SetScene has two
  // overloads, and the cast picks the one that takes a name; without it the member pointer would
  // be ambiguous.
  registry.add<Scene_Controll>("Scene_Controll")
      .field("loading_Contaner", &Scene_Controll::loading_Contaner)
      .field("currentGameObject", &Scene_Controll::currentGameObject)
      .field("assetBundleNames", &Scene_Controll::assetBundleNames)
      .field("assetFullFolder", &Scene_Controll::assetFullFolder)
      .field("bookFolder", &Scene_Controll::bookFolder)
      .field("iniFile", &Scene_Controll::iniFile)
      .field("contentFile", &Scene_Controll::contentFile)
      .field("objScale", &Scene_Controll::objScale)
      .field("bundleTxt", &Scene_Controll::bundleTxt)
      .field("Slider", &Scene_Controll::Slider)
      .method("ContentsChecking", &Scene_Controll::ContentsChecking)
      .method("GetObjNameFromString", &Scene_Controll::GetObjNameFromString)
      .method("Clip_Callback", &Scene_Controll::Clip_Callback)
      .method("SetScene", static_cast<void (Scene_Controll::*)(std::string)>(&Scene_Controll::SetScene));
  registry.add<AssetBundleLoad>("AssetBundleLoad")
      .field("bookFolder", &AssetBundleLoad::bookFolder)
      .field("subBundleNames", &AssetBundleLoad::subBundleNames)
      .field("contentObject", &AssetBundleLoad::contentObject)
      .field("bundleName", &AssetBundleLoad::bundleName)
      .method("SubObject_Show", &AssetBundleLoad::SubObject_Show)
      .method("ShaderRefresh", &AssetBundleLoad::ShaderRefresh)
      .method("AssetLoad_Click", &AssetBundleLoad::AssetLoad_Click);
  // Only the type itself is added: its public functions are static and are called directly from
  // code.
  registry.add<InstantateAsyncManager>("InstantateAsyncManager");
  using B = BookState_Controller;
  // B merely shortens the member pointers; the registered name is the full one in quotes.
  registry.add<B>("BookState_Controller")
      .field("currentIndex", &B::currentIndex)
      .field("currentBookState", &B::currentBookState)
      .field("isInit", &B::isInit)
      .method("SetBookState", &B::SetBookState)
      .method("GetBookState", &B::GetBookState)
      .method("DownLoadBtnClick", &B::DownLoadBtnClick)
      .method("PlayBtnClick", &B::PlayBtnClick)
      .method("WadleBook_Play", &B::WadleBook_Play)
      .method("WadleBook_Stop", &B::WadleBook_Stop)
      .method("ShowStar", &B::ShowStar);
  registry.add<WadleBook>("WadleBook")
      .field("currentPos", &WadleBook::currentPos)
      .field("isInitPos", &WadleBook::isInitPos)
      .method("WadlePlay", &WadleBook::WadlePlay)
      .method("WadleStop", &WadleBook::WadleStop);
}

}  // namespace content
