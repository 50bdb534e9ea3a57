#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "audio/sound.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/runtime.hpp"
#include "game/register_types.hpp"

// The page manager of a volume game: the game root's pages (one shown at a time, with their
// layers), the scene's sound-name table, the music and the sound helpers of the pages.
class vemo_b_kor_game_ObjectManager : public engine::Singleton<vemo_b_kor_game_ObjectManager> {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Object> contentsUI_Under_Parent;
  engine::Ref<engine::Object> contentsUI_Over_Parent;
  engine::Ref<engine::Object> contentsUI_Parent;
  engine::Ref<engine::Object> gaf_Parent;
  engine::Ref<engine::Object> bg_Parent;
  int currentPageNum = 0;
  int maxPageNum = 0;
  engine::Ref<AudioList> audioList;
  engine::Ref<Audio_Controller> audioCon;
  std::vector<engine::Ref<engine::Object>> contentsUI_Under_List;
  std::vector<engine::Ref<engine::Object>> contentsUI_List;
  std::vector<engine::Ref<engine::Object>> contentsUI_Over_List;
  std::vector<engine::Ref<engine::Object>> gaf_List;
  std::vector<engine::Ref<engine::Object>> bg_List;
  std::map<std::string, std::string> soundNameDic;
  std::vector<std::string> subSoundNameArray;
  // Wrong answers since the last right one (game/answers.hpp).
  int wrongAnswersInARow = 0;

  Audio_Controller* AudioCon() const { return audioCon.get(); }
  const std::vector<engine::Ref<engine::Object>>& PageList() const { return contentsUI_List; }
  const std::vector<engine::Ref<engine::Object>>& ContentsUI_List() const { return contentsUI_List; }
  int CurrentPageNum() const { return currentPageNum; }
  void SetCurrentPageNum(int value) { currentPageNum = value; }
  engine::Object* GetCurrentContentsUI() const;

  void SetCurrentPage(int num);
  void MovePrevPage();
  void MoveNextPage();
  void MovePage(int num);
  void TouchSndFn(Action action);
  std::shared_ptr<Sound> PlaySnd(const std::string& key);
  void GoToLoad(const std::string& scene);

  engine::Routine NaSoundDelayCall(double delay, Action action);
  engine::Routine InitSoundPlay();
  engine::Routine Load(std::string scene);

  // Plain helpers shared by the games.
  static engine::Color ConvertHTMLColor(const std::string& text);
  static std::string GetObjNameFromString(const std::string& text);
  static int IntParseFast(const std::string& text);

  // The clip list for sound calls: the one taken at start, else the sound table's.
  AudioList* SoundList();

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;

  void TouchSndFnBound() { TouchSndFn(nullptr); }
  friend void game::register_types(engine::TypeRegistry& registry);
};
