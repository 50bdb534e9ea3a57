/*
 * Pages through the saved pictures, shows one large and deletes it on request. Refresh lists the
 * files into pictures_, and ShowPage empties the slots and asks ThumbnailMaker for textures. Those
 * may come later, so update collects finished ones and lets ApplySlots and ApplyViewer fill
 * whatever still has no texture. A null texture thus means "still to be filled" throughout.
 * Deletion passes from DeletePicture through the parental gate and a dialog to DeleteShownPicture,
 * which refreshes the list.
 */
#include "shell/gallery_controller.hpp"

#include <algorithm>

#include "audio/sound_then.hpp"
#include "core/data_manager.hpp"
#include "core/parental_gate.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/dialogs.hpp"
#include "engine/ui/rect_layout.hpp"
#include "shell/picture_files.hpp"
#include "shell/thumbnail_maker.hpp"

namespace fs = std::filesystem;

namespace {

// Null when the slot has no "Thumb" child or that child has no RawImage.
engine::ui::RawImage* thumb_of(engine::Object& slot) {
  engine::Object* thumb = slot.find_child("Thumb");
  return thumb ? thumb->get_component<engine::ui::RawImage>() : nullptr;
}

}  // namespace

void Gallery_Controller::awake() {
  if (viewer) viewer->set_active(false);
  Refresh();
}

void Gallery_Controller::start() {
  if (engine::Object* o = engine::Runtime::current().find_with_tag("ObjectManager")) {
    audioCon = engine::Ref<Audio_Controller>(o->get_component<Audio_Controller>());
    if (audioCon) audioCon->soundNameDic = soundNameDic;
  }
  start_routine("InitSoundPlay", InitSoundPlay());
}

engine::Routine Gallery_Controller::InitSoundPlay() {
  co_await WaitForClipList(audioCon, audioList);
  if (!audioCon || !audioList) co_return;
  PlaySceneMusic(*audioCon, *audioList, soundNameDic);
  // PlayKey stays silent until this is set, so touches before the clips are ready make no sound.
  sounds_ready_ = true;
  if (pictures_.empty()) PlayKey("Nar_Empty");
}

void Gallery_Controller::PlayKey(const std::string& key) {
  if (!sounds_ready_ || !audioCon) return;
  auto sound = PlayKeySound(audioList.get(), soundNameDic, key, OnMissingSound::Drop);
  // Narrations are also handed to the controller as its current narration; touch sounds are not.
  if (key.starts_with("Nar_")) audioCon->naSndItem = sound;
}

int Gallery_Controller::PageCount() const {
  const int per_page = std::max<int>(1, static_cast<int>(pictureSlots.size()));
  // Rounds up: 7 pictures in 3 slots give (7 + 2) / 3 = 3 pages. No pictures still make one page,
  // and per_page is at least 1 so an empty slot list can't divide by zero.
  return std::max(1, (PictureCount() + per_page - 1) / per_page);
}

void Gallery_Controller::Refresh() {
  pictures_ = ListPictures(GalleryPictureFolder());
  engine::log::info("gallery: " + std::to_string(pictures_.size()) + " pictures in " + GalleryPictureFolder().string());
  // The list may have shrunk; ShowPage clamps the page, so deleting the only picture of the last
  // page leads to the page before.
  ShowPage(currentPage);
}

void Gallery_Controller::ShowPage(int page) {
  currentPage = std::clamp(page, 0, PageCount() - 1);
  // Requests still waiting for the page being left would only delay this one.
  ThumbnailMaker::Shared().CancelQueued();
  const int per_page = static_cast<int>(pictureSlots.size());
  // The next page is asked for first, so this page's pictures come before it.
  for (int k = 0; k < per_page; ++k) {
    const int i = (currentPage + 1) * per_page + k;
    if (i < PictureCount()) ThumbnailMaker::Shared().Get(pictures_[static_cast<std::size_t>(i)], thumbWidth, thumbHeight);
  }
  for (int k = per_page - 1; k >= 0; --k) {
    engine::Object* slot = pictureSlots[static_cast<std::size_t>(k)].get();
    if (!slot) continue;
    const int i = currentPage * per_page + k;
    const bool shown = i < PictureCount();
    // Names follow the place in the whole list: with 6 slots, slot 2 of page 1 is "Picture_8".
    slot->set_name(shown ? "Picture_" + std::to_string(i) : "Slot_" + std::to_string(k));
    slot->set_active(shown);
    if (auto* thumb = thumb_of(*slot)) {
      // ApplySlots skips a thumb that has a texture, so the old one must go or the slot would keep
      // the previous page's picture.
      thumb->texture.reset();
      thumb->object()->set_active(false);
    }
  }
  // Thumbnails that are already available appear at once, without waiting for the next update.
  ApplySlots();
  const bool empty = pictures_.empty();
  if (emptyGroup) emptyGroup->set_active(empty);
  if (prevBtn) prevBtn->set_active(!empty && currentPage > 0);
  if (nextBtn) nextBtn->set_active(!empty && currentPage + 1 < PageCount());
  if (pageText) {
    pageText->set_text(empty ? std::string() : std::to_string(currentPage + 1) + " / " + std::to_string(PageCount()));
    pageText->object()->set_active(!empty && PageCount() > 1);
  }
}

void Gallery_Controller::NextPage() {
  if (currentPage + 1 >= PageCount()) return;
  PlayKey("touch");
  ShowPage(currentPage + 1);
}

void Gallery_Controller::PrevPage() {
  if (currentPage <= 0) return;
  PlayKey("touch");
  ShowPage(currentPage - 1);
}

void Gallery_Controller::ShowSlot(int slot) {
  ShowPicture(currentPage * static_cast<int>(pictureSlots.size()) + slot);
}

void Gallery_Controller::ShowPicture(int index) {
  if (index < 0 || index >= PictureCount()) return;
  PlayKey("touch");
  shownPicture = index;
  if (viewer) viewer->set_active(true);
  if (viewerImage) {
    // ApplyViewer does nothing while a texture is set, so the last picture is cleared first; the
    // image stays hidden until the new one arrives.
    viewerImage->texture.reset();
    viewerImage->object()->set_active(false);
  }
  ApplyViewer();
}

void Gallery_Controller::CloseViewer() {
  if (shownPicture < 0) return;
  PlayKey("touch");
  shownPicture = -1;
  if (viewer) viewer->set_active(false);
}

void Gallery_Controller::DeletePicture() {
  if (shownPicture < 0) return;
  PlayKey("touch");
  engine::Ref<Gallery_Controller> self(this);
  parental_gate::Require([self] {
    // The viewer may have been closed while the gate was open, leaving nothing to delete.
    if (!self || self->shownPicture < 0) return;
    engine::device::Dialog confirm;
    confirm.title = DataManager::APP_NAME;
    confirm.message = "이 그림을 지울까요?";
    confirm.buttons.push_back({"지우기", [self] {
                                 if (self) self->DeleteShownPicture();
                               }});
    confirm.buttons.push_back({"취소", [] {}});
    engine::device::show_dialog(std::move(confirm));
  });
}

void Gallery_Controller::DeleteShownPicture() {
  if (shownPicture < 0 || shownPicture >= PictureCount()) return;
  const fs::path file = pictures_[static_cast<std::size_t>(shownPicture)];
  std::error_code ec;
  // With the error code this overload reports failure without throwing. A file that is already
  // gone is not an error.
  fs::remove(file, ec);
  if (ec) {
    engine::log::error("gallery: cannot delete " + file.string() + ": " + ec.message());
    engine::device::show_toast("그림을 지우지 못했어요.");
  } else {
    engine::log::info("gallery: deleted " + file.string());
  }
  // Runs before Refresh, so the thumbnails are asked for anew. After a failed delete the file is
  // still listed and gets a new thumbnail.
  ThumbnailMaker::Shared().Forget(file);
  // Must be reset before Refresh changes the list, or the index would point to another picture or
  // past the end.
  shownPicture = -1;
  if (viewer) viewer->set_active(false);
  Refresh();
  if (pictures_.empty()) PlayKey("Nar_Empty");
}

void Gallery_Controller::update() {
  // Collecting comes first so that the two calls below can use what has just finished.
  ThumbnailMaker::Shared().Collect();
  ApplySlots();
  ApplyViewer();
}

void Gallery_Controller::ApplySlots() {
  const int per_page = static_cast<int>(pictureSlots.size());
  for (int k = 0; k < per_page; ++k) {
    engine::Object* slot = pictureSlots[static_cast<std::size_t>(k)].get();
    const int i = currentPage * per_page + k;
    if (!slot || i >= PictureCount()) continue;
    auto* thumb = thumb_of(*slot);
    if (!thumb || thumb->texture) continue;
    const auto picture = ThumbnailMaker::Shared().Get(pictures_[static_cast<std::size_t>(i)], thumbWidth, thumbHeight);
    // Not ready yet; the slot stays hidden and a later update tries again.
    if (!picture.texture) continue;
    thumb->texture = picture.texture;
    const engine::Vec2 frame = engine::ui::rect_size(*slot);
    // Taking 36 off both sides of the slot's size leaves a border around the thumbnail.
    FitInto(*thumb->object(), *picture.texture, frame.x - 36, frame.y - 36);
    thumb->object()->set_active(true);
  }
}

void Gallery_Controller::ApplyViewer() {
  // Relies on shownPicture being -1 or a valid index, which ShowPicture checks before setting it.
  if (shownPicture < 0 || !viewerImage || viewerImage->texture) return;
  const auto picture = ThumbnailMaker::Shared().Get(pictures_[static_cast<std::size_t>(shownPicture)], 0, 0);
  if (!picture.texture) return;
  viewerImage->texture = picture.texture;
  FitInto(*viewerImage->object(), *picture.texture, viewerWidth, viewerHeight);
  viewerImage->object()->set_active(true);
}

// Scales by the smaller ratio, so the whole picture fits and keeps its shape: 2000 x 1000 in 1560
// x 860 gives ratios 0.78 and 0.86, so 1560 x 780. Small pictures are enlarged. A texture without
// size is left alone, as it would divide by zero.
void Gallery_Controller::FitInto(engine::Object& image, const engine::render::Texture& texture, float width,
                                 float height) {
  if (texture.width() <= 0 || texture.height() <= 0) return;
  const float scale = std::min(width / static_cast<float>(texture.width()), height / static_cast<float>(texture.height()));
  engine::ui::set_size(image, {texture.width() * scale, texture.height() * scale});
}

