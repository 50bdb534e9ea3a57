/*
 * Shows the parents their child's records and lets them set sound volumes and captions. In awake
 * the sliders take their stored values before they get listeners, and then the volume rows,
 * caption pictures and letter marks are filled in. Later changes go straight to the app state's
 * save methods. Without an app state the screen still opens, with full volume, captions shown as
 * off and empty records.
 */
#include "shell/parents_controller.hpp"

#include "audio/sound_then.hpp"
#include "core/data_manager.hpp"
#include "core/letter_progress.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"

// Builds one row's text. Volume 3 titled "누구일까?" and finished twice gives "3권 누구일까? 2번 다 했어요";
// without a title it gives "3권: 2번 다 했어요". The last day is added after a dot when there is one.
// The mark test looks at the title's last byte, so it knows only the plain ASCII marks.
std::string Parents_Controller::VolumeText(int volume, const std::string& title, int finished,
                                           const std::string& lastDay) {
  std::string text = std::to_string(volume) + "권";
  if (!title.empty()) text += " " + title;
  // A title that ends in its own mark ("누구일까?") needs no colon.
  text += !title.empty() && (title.back() == '?' || title.back() == '!') ? " " : ": ";
  text += finished > 0 ? std::to_string(finished) + "번 다 했어요" : std::string("아직 안 했어요");
  if (!lastDay.empty()) text += " · " + lastDay;
  return text;
}

void Parents_Controller::awake() {
  const DataManager* dm = DataManager::current.get();
  // Set without notifying, so that showing the stored value does not count as a change by the
  // user.
  if (musicSlider) musicSlider->set_value_without_notify(dm ? dm->musicVolume : 1.0f);
  if (voiceSlider) voiceSlider->set_value_without_notify(dm ? dm->voiceVolume : 1.0f);
  if (musicSlider) {
    // The listener holds a reference it can test, as the slider may call it after this component
    // is gone.
    engine::Ref<Parents_Controller> self(this);
    musicSlider->add_listener([self](float v) {
      if (self) self->OnMusicChanged(v);
    });
  }
  if (voiceSlider) {
    engine::Ref<Parents_Controller> self(this);
    voiceSlider->add_listener([self](float v) {
      if (self) self->OnVoiceChanged(v);
    });
  }
  ShowVolumes();
  ShowCaptionFaces();
  MarkLetters();
}

void Parents_Controller::start() {
  if (engine::Object* o = engine::Runtime::current().find_with_tag("ObjectManager")) {
    audioCon = engine::Ref<Audio_Controller>(o->get_component<Audio_Controller>());
    if (audioCon) audioCon->soundNameDic = soundNameDic;
  }
  start_routine("InitSoundPlay", InitSoundPlay());
}

engine::Routine Parents_Controller::InitSoundPlay() {
  co_await WaitForClipList(audioCon, audioList);
  // Both are needed for the music, so the scene stays silent if either is missing after the wait.
  if (audioCon && audioList) PlaySceneMusic(*audioCon, *audioList, soundNameDic);
}

void Parents_Controller::ShowVolumes() {
  const DataManager* dm = DataManager::current.get();
  for (std::size_t i = 0; i < volumeRows.size(); ++i) {
    if (!volumeRows[i]) continue;
    // Rows beyond the stored list, or without an app state, show as not finished yet. The
    // last-play list is read under this same check, so it must be at least as long as the finish
    // list.
    const bool known = dm && i < dm->bookFinishList.size();
    volumeRows[i]->set_text(VolumeText(static_cast<int>(i) + 1, i < volumeTitles.size() ? volumeTitles[i] : "",
                                       known ? dm->bookFinishList[i] : 0,
                                       known ? dm->bookLastPlayList[i] : std::string()));
  }
}

void Parents_Controller::OnMusicChanged(float value) {
  if (DataManager* dm = DataManager::current.get()) dm->SaveMusicVolume_PP(value);
}

void Parents_Controller::OnVoiceChanged(float value) {
  if (DataManager* dm = DataManager::current.get()) dm->SaveVoiceVolume_PP(value);
}

void Parents_Controller::ToggleCaptions() {
  // Saved before the pictures are refreshed, because ShowCaptionFaces reads the setting back from
  // the app state.
  if (DataManager* dm = DataManager::current.get()) dm->SaveIsCaption_PP(!dm->isCaption);
  PlayKeySound(audioList.get(), soundNameDic, "touch", OnMissingSound::Drop);
  ShowCaptionFaces();
}

void Parents_Controller::ShowCaptionFaces() {
  const DataManager* dm = DataManager::current.get();
  const bool on = dm && dm->isCaption;
  // Exactly one of the two pictures is meant to show, so both are set from the same value.
  if (captionOn) captionOn->set_active(on);
  if (captionOff) captionOff->set_active(!on);
}


void Parents_Controller::MarkLetters() {
  using letter_progress::Play;
  const letter_progress::Counts heard = letter_progress::Load(Play::heard), built = letter_progress::Load(Play::built),
                                traced = letter_progress::Load(Play::traced);
  // Stops at the shorter of the cells and the letters. Cell i stands for letter i in all three
  // counts, and one heard, built or traced play is enough for its mark.
  for (std::size_t i = 0; i < letterCells.size() && i < letter_progress::kLetters; ++i) {
    engine::Object* cell = letterCells[i].get();
    if (!cell) continue;
    if (engine::Object* mark = cell->find_child("Heard")) mark->set_active(heard[i] > 0);
    if (engine::Object* mark = cell->find_child("Built")) mark->set_active(built[i] > 0);
    if (engine::Object* mark = cell->find_child("Traced")) mark->set_active(traced[i] > 0);
  }
}

void Parents_Controller::ShowRecords() { ShowTab(false); }

void Parents_Controller::ShowLetters() { ShowTab(true); }

// Switches between the two tabs: the volume rows are hidden one by one, as they have no common
// group here, and the letters as a group.
void Parents_Controller::ShowTab(bool letters) {
  PlayKeySound(audioList.get(), soundNameDic, "touch", OnMissingSound::Drop);
  for (auto& row : volumeRows)
    if (row) row->object()->set_active(!letters);
  if (lettersGroup) lettersGroup->set_active(letters);
}
