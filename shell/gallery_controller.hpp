#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"

// The child's own pictures: a page of large thumbnails, newest first, paged by the arrows or a
// swipe; a tap shows one picture over the whole screen, where an adult can delete it. Shown
// pictures are named "Picture_<n>" (0 = the newest); empty slots "Slot_<k>".
class Gallery_Controller : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> pictureSlots;  // each with a child "Thumb" (RawImage)
  engine::Ref<engine::Object> prevBtn;
  engine::Ref<engine::Object> nextBtn;
  engine::Ref<engine::ui::Text> pageText;
  engine::Ref<engine::Object> emptyGroup;
  engine::Ref<engine::Object> viewer;
  engine::Ref<engine::ui::RawImage> viewerImage;
  std::map<std::string, std::string> soundNameDic = {
      {"touch", "BtnSnd"}, {"bgm", "bgm"}, {"Nar_Empty", "Nar_Empty"}};
  // Thumbnail size in pixels, and the most a thumbnail or the full view may take in the design.
  int thumbWidth = 480;
  int thumbHeight = 300;
  float viewerWidth = 1560;
  float viewerHeight = 860;

  int currentPage = 0;
  int shownPicture = -1;  // index of the picture shown over the screen, -1 = none
  engine::Ref<Audio_Controller> audioCon;
  engine::Ref<AudioList> audioList;

  void Refresh();
  void ShowPage(int page);
  void NextPage();
  void PrevPage();
  void ShowSlot(int slot);
  void ShowPicture(int index);
  void CloseViewer();
  // Asks the adult (the parental gate, then a confirmation) before the shown picture goes.
  void DeletePicture();
  void DeleteShownPicture();
  int PictureCount() const { return static_cast<int>(pictures_.size()); }
  int PageCount() const;

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  engine::Routine InitSoundPlay();
  void PlayKey(const std::string& key);
  void ApplySlots();
  void ApplyViewer();
  static void FitInto(engine::Object& image, const engine::render::Texture& texture, float width, float height);

  std::vector<std::filesystem::path> pictures_;
  bool sounds_ready_ = false;
};
