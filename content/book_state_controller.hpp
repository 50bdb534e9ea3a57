#pragma once
#include <functional>

#include "audio/audio_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"

class AssetBundle_Manager;
class WadleBook;

enum class BookItemState { NoDownLoad = 1, DownLoad = 2, Play = 3, Disable = 4, Delete = 5 };

// What a shelf item needs of the shelf scene's manager (implemented there).
class ShelfHost {
 public:
  virtual ~ShelfHost() = default;
  virtual int ShelfCurrentPageNum() const = 0;
  virtual void GoToPageLocalContents(int pageNum) = 0;
  virtual void DownLoadDupge_SetVisible(bool visible) = 0;
  virtual Audio_Controller* ShelfAudioCon() const = 0;
  // Drops an opening of the sample still waiting for its touch sound.
  virtual void StopPendingOpen() {}
};

// One volume on the shelf: shows its state, starts a download or a play after the touch
// sound, and wobbles its cover in delete mode.
class BookState_Controller : public engine::Component {
 public:
  int currentIndex = 0;
  BookItemState currentBookState = BookItemState::NoDownLoad;
  engine::Ref<engine::ui::Button> play_Btn;
  engine::Ref<engine::ui::Button> download_Btn;
  engine::Ref<engine::ui::Button> x_Btn;
  engine::Ref<engine::ui::ProgressBar> download_Bar;
  engine::Ref<engine::Object> dim_Img;
  engine::Ref<engine::Object> cover_Img;
  engine::Ref<engine::Object> back_Img;
  engine::Ref<engine::Object> star_Img;  // shown once the volume has been finished
  bool isInit = false;
  engine::Ref<AssetBundle_Manager> assetBundle_Manager;
  ShelfHost* objectManager = nullptr;  // the shelf manager of the object tagged "ObjectManager"

  void SetBookState(BookItemState state);
  BookItemState GetBookState() const { return currentBookState; }
  void SetDownloadDupge(bool visible);
  void DownLoadBtnClick();
  void PlayBtnClick();
  void TouchSndFn(std::function<void()> action);
  void WadleBook_Play();
  void WadleBook_Stop();
  // Shows the star when the app state counts a finished play of this volume.
  void ShowStar();
  // Drops the action this item's tap started, while its touch sound still plays: no request
  // follows, the buttons take taps again and the shelf is given back.
  void DropVolumeAction();

 protected:
  void awake() override;
  void start() override;
  void on_disable() override;

 private:
  // Takes the shelf for this item's action and raises the download cover at once, so a tap
  // on another item right after this one lands on the cover. False while another action runs.
  bool TakeShelf();
  // After the touch sound: hands the volume to the downloader (whose request then holds the shelf).
  void RequestVolume(int index);
  bool awaiting_request_ = false;  // the shelf is taken and the touch sound still plays
  WadleBook* wadle() const;
  ShelfHost* shelf() const;  // objectManager while its component lives
  engine::Ref<engine::Component> host_;  // keeps objectManager checked for lifetime
};
