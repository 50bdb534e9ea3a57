/*
 * Polls the pool after each frame's updates and mirrors the current spoken words into the band.
 * Show acts on changes of words or visibility, while late_update repeats the costlier placement at
 * intervals as long as words are up.
 */
#include "audio/caption_view.hpp"

#include "audio/audio_manager.hpp"
#include "audio/caption_layout.hpp"
#include "audio/sound_levels.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/rect_layout.hpp"

namespace {

const std::string kNone;
// What lies under the band changes as the page goes on: it looks again this often.
constexpr int kPlaceEveryFrames = 15;

// The words of the newest playing sound that has some.
const std::string& SpokenNow() {
  const AudioManager* pool = AudioManager::Existing();
  if (!pool) return kNone;
  // Newest means last registered: a sound played again keeps its earlier place in the list.
  for (auto it = pool->sounds.rbegin(); it != pool->sounds.rend(); ++it) {
    const Sound& sound = **it;
    if (sound.clip && !sound.clip->caption().empty() && sound.playing()) return sound.clip->caption();
  }
  return kNone;
}

}  // namespace

void CaptionView::awake() {
  if (captionBand) captionBand->set_active(false);
}

void CaptionView::late_update() {
  Show(sound_levels().captions ? SpokenNow() : kNone);
  if (shown_.empty() || !captionBand || !captionText || --framesToPlace_ > 0) return;
  PlaceCaption(*captionBand, *captionText);
  framesToPlace_ = kPlaceEveryFrames;
}

void CaptionView::Show(const std::string& words) {
  // The band's own active state is compared too, so a band switched on or off elsewhere is put
  // right.
  if (words == shown_ && (!captionBand || captionBand->active_self() == !words.empty())) return;
  shown_ = words;
  if (captionText) captionText->set_text(words);
  if (captionBand) {
    if (captionText && !words.empty()) FitCaption(*captionBand, *captionText);
    captionBand->set_active(!words.empty());
  }
  // Zero makes the next countdown check pass at once, so new words are placed without waiting 15
  // frames.
  framesToPlace_ = 0;
}

bool CaptionView::CaptionFits() const {
  if (!captionText || !captionText->object()->rect()) return true;
  return captionText->preferred_size().y <= engine::ui::rect_size(*captionText->object()).y + 0.5f;
}
