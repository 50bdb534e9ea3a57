#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/app_types.hpp"
#include "core/scene_names.hpp"
#include "core/volume_list.hpp"
#include "core/www_helper.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/device/dialogs.hpp"

// The app's global state: navigation, persisted flags and per-volume arrays, the service
// requests at start-up, the back popup and the cover. It survives scene changes.
class DataManager : public engine::Component {
 public:
  static constexpr int kVolumeCount = volume_list::kCount;
  static constexpr const char* KEY_NOTICEVALUE = "NoticeUse";

  // Statics (one set for the whole app).
  static engine::Ref<DataManager> current;
  static inline bool isBack = false;
  static inline bool isDupge = false;
  static inline int isFirstTabIndex = 0;
  static inline int sampleContensIndex = 0;
  static inline int partNum = 1;
  static inline const std::string APP_NAME = "토바린 한글 스마트 앱";

  // Navigation and settings.
  std::string projectFolder{scene_names::kProjectFolder};
  std::string nextSceneName;
  std::string backSceneName;
  std::string videoUrl;
  std::string introVideoUrl = "vemo_b_kor_intro.mp4";
  ContentsPlayType contentsPlayType = ContentsPlayType::Main;
  VideoType currentVideoType = VideoType::None;
  bool isMute = false;
  // Parents' settings: music and voice levels (0 to 1) and captions, kept under
  // "MusicVolume", "VoiceVolume" and "IsCaption".
  float musicVolume = 1.0f;
  float voiceVolume = 1.0f;
  bool isCaption = false;
  bool isInit = false;
  engine::Ref<engine::Object> BackPopup;
  engine::Ref<engine::Object> DupgePopup;

  // Per volume (index i is volume i + 1).
  std::string webFileAddress;
  std::vector<std::string> subPath = std::vector<std::string>(kVolumeCount);
  std::vector<int> articleNo{volume_list::kArticleNumbers.begin(), volume_list::kArticleNumbers.end()};
  std::vector<std::string> volumeString = std::vector<std::string>(kVolumeCount);
  std::vector<int> bookUseList = std::vector<int>(kVolumeCount, 0);
  std::vector<int> bookVersionList = std::vector<int>(kVolumeCount, 0);
  std::vector<int> bookDownLoadList = std::vector<int>(kVolumeCount, 0);
  // Finished plays ("bookFinish") and the last day played, "yyyy-MM-dd" or "" ("bookLastPlay").
  std::vector<int> bookFinishList = std::vector<int>(kVolumeCount, 0);
  std::vector<std::string> bookLastPlayList = std::vector<std::string>(kVolumeCount);

  // Service state and settings. Store links come from the start scene's data by platform
  // key; the service address from the run's settings.
  engine::Ref<WWWHelper> helper;
  engine::device::DialogId dialog = 0;
  std::string postUrl;
  std::string marketURL;
  std::map<std::string, std::string> MarketURL;
  std::string AppInfoURL;
  std::string AppServiceURL;
  std::string AppServiceUrlAlter;

  // Per-platform constants, read with CURRENT_PLATFORM().
  static int AppVer(const std::string& platform);
  static int AppID(const std::string& platform);
  // The platform the tables are read with (--platform; "android" by default).
  std::string CURRENT_PLATFORM() const;

  // Navigation.
  void GoToLoad(std::string Scene);
  void StartNextScene();
  void SetBackPopupVisible(bool b);
  void SetDupgePopupVisible(bool b);
  std::string GetCurrentSceneName() const { return nextSceneName; }
  bool NetworkChecking() const;

  // Persisted state.
  void SaveIsMute_PP(bool muteBool);
  bool LoadIsMute_PP();
  void InitSave_PP();
  bool LoadInitSave_PP();
  // Stores a whole per-volume array under its key ("bookUse", "bookVersion", "bookDownLoad").
  void SaveVolumeArray(const char* key, const std::vector<int>& list);
  // Finished plays and play days: read at start (missing keys read as never played), one more
  // finished play of `volume` (1 to 12) and the day `volume` was last played, both stored at once.
  void LoadProgress_PP();
  void SaveMusicVolume_PP(float volume);
  void SaveVoiceVolume_PP(float volume);
  void SaveIsCaption_PP(bool on);
  void LoadSoundSettings_PP();
  void CountFinishedPlay(int volume);
  void SavePlayDay(int volume);
  // The local date as "yyyy-MM-dd".
  static std::string TodayText();

  // Service requests.
  void ServerGetURL(const std::string& url, int id, WWWAction action, WWWParameters parameters);
  void ServerPost(int id, const WWWForm& items, WWWAction action, WWWParameters parameters);
  void ServerPostURL(const std::string& url, int id, const WWWForm& items, WWWAction action, WWWParameters parameters);
  void OnHttpRequest(int id, const WWWResponse& www, const WWWAction& action, const WWWParameters& parameters);
  void ErrorCall(int enumID);
  void versionCheck();
  void OnVersionCheckRequest(int id, const WWWResponse& www, const WWWParameters& parameters);
  void BookListCheck();
  void OnBookListCheckRequest(int id, const WWWResponse& www, const WWWParameters& parameters);
  void OnMessageClose_BookListCheck();
  void OnMessageClose_VersionCheck();
  void OnMessageCloseGotoMarket();

  // Helpers.
  static int IntParseFast(const std::string& value);
  static int roundFn(float a);
  static bool IsUGUIHit(engine::Vec2 screenPosition);
  // "{0:0.#}MB" of a size in bytes (times 0.000001 in single precision).
  static std::string FormatVolumeSize(long long bytes);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  void SetServiceAddresses();
  void LoadVolumeArray(const char* key, std::vector<int>& list);
  void LogVolumeArrays() const;
  // The update dialog; its store button asks the parental gate first and comes back when refused.
  void ShowUpdateDialog();

  int http_token_ = 0;
};
