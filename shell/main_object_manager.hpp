/*
 * Holds the state the shelf scene shares with its pages and items: the current tab number, the
 * audio controller and the download cover. The lists are parallel, so one tab number picks the
 * page, background, animation and tab picture together. Items see the scene through the ShelfHost
 * interface, while pages may use the class itself.
 */
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "content/book_state_controller.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/core/component.hpp"

// The shelf scene: tabs and their pages, scene sounds, opening the sample volume and
// the download cover.
class vemo_b_mat_Main_ObjectManager : public engine::Component, public ShelfHost {
 public:
  engine::Ref<engine::Object> pageParent;
  engine::Ref<engine::Object> bgParent;
  engine::Ref<engine::Object> tabBtnParent;
  // Filled in awake from the children of pageParent; its order gives the tab numbers.
  std::vector<engine::Ref<engine::Object>> pageList;
  std::vector<engine::Ref<engine::Object>> bgList;
  std::vector<engine::Ref<engine::Object>> tabBtnList;
  int maxPageNum = 0;
  // Not filled by this class's code; entry i belongs to page i, as in tabBtnMC_List.
  std::vector<engine::Ref<engine::Object>> m_GAFObject;
  std::vector<engine::Ref<engine::Object>> tabBtnMC_List;
  engine::Ref<engine::Object> download_dupge;
  // Zero-based. GetCurrentBook gives null when it lies outside pageList.
  int currentPageNum = 0;
  // Null until start finds the object tagged "ObjectManager", so users must check it.
  engine::Ref<Audio_Controller> audioCon;
  engine::Ref<AudioList> audioList;
  std::map<std::string, std::string> soundNameDic = {{"touch", "BtnSnd"}, {"bgm", "bgm"}, {"recycle", "sub1_recycle"}};

  Audio_Controller* AudioCon() const { return audioCon.get(); }
  const std::vector<engine::Ref<engine::Object>>& PageList() const { return pageList; }
  int CurrentPageNum() const { return currentPageNum; }
  // Stores the number without changing what is shown; SetCurrentPage does the opposite.
  void SetCurrentPageNum(int value) { currentPageNum = value; }
  engine::Object* GetCurrentBook() const;

  void TabBtn_Controll(int num);
  void TabBtn_Controll_NoSnd(int num);
  void SetCurrentPage(int num);
  void GoToPageLocalContents(int pageNum) override;
  void DownLoadDupge_SetVisible(bool visible) override;
  void CloseBtn_Fn();
  void Clip_Callback(engine::anim::ClipPlayer* clip);
  void TouchSndFn(std::function<void()> callback);

  // ShelfHost
  int ShelfCurrentPageNum() const override { return currentPageNum; }
  Audio_Controller* ShelfAudioCon() const override { return audioCon.get(); }
  void StopPendingOpen() override;

 protected:
  void awake() override;
  void start() override;
  void on_disable() override;

 private:
  engine::Routine InitSoundPlay();
};
