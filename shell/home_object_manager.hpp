#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"

// The home scene: its pages, the title-song and shelf buttons and the music.
class vemo_b_mat_home_ObjectManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Button>> menuBtn_List;
  engine::Ref<engine::Object> contentsUI_Under_Parent;
  engine::Ref<engine::Object> contentsUI_Over_Parent;
  engine::Ref<engine::Object> contentsUI_Parent;
  engine::Ref<engine::Object> gaf_Parent;
  engine::Ref<engine::Object> bg_Parent;
  engine::Ref<engine::Object> lettersStar;  // on the letters button once every letter is traced
  std::vector<engine::Ref<engine::Object>> contentsUI_Under_List;
  std::vector<engine::Ref<engine::Object>> contentsUI_Over_List;
  std::vector<engine::Ref<engine::Object>> contentsUI_List;
  std::vector<engine::Ref<engine::Object>> gaf_List;
  std::vector<engine::Ref<engine::Object>> bg_List;
  int currentPageNum = 0;
  int maxPageNum = 0;
  engine::Ref<Audio_Controller> audioCon;
  engine::Ref<AudioList> audioList;
  std::map<std::string, std::string> soundNameDic = {{"touch", "BtnSnd"}, {"bgm", "bgm"}, {"Nar_First", "Nar_First"}};
  std::vector<std::string> subSoundNameArray;

  Audio_Controller* AudioCon() const { return audioCon.get(); }
  const std::vector<engine::Ref<engine::Object>>& PageList() const { return contentsUI_List; }
  const std::vector<engine::Ref<engine::Object>>& ContentsUI_List() const { return contentsUI_List; }
  int CurrentPageNum() const { return currentPageNum; }
  void SetCurrentPageNum(int value) { currentPageNum = value; }
  engine::Object* GetCurrentContentsUI() const;

  void GoToTitleSong();
  void GoToMain();
  // The child's pictures; the parents' corner after the parental gate.
  void GoToGallery();
  void GoToParents();
  void GoToLetters();
  void SetCurrentPage(int num);
  void TouchSndFn(std::function<void()> callback);
  void GoToLoad(std::string scene);

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;

 private:
  engine::Routine InitSoundPlay();
  void DisableMenuButtons();
  // After the button sound: the scene of the table's `suffix` through the loading scene, or
  // directly without an app state.
  void GoToScene(std::string_view suffix);
};
