/*
 * Picks the words to show in each late update and touches the text and band only when something
 * differs.
 */
#include "audio/caption_view.hpp"

#include "audio/audio_manager.hpp"
#include "audio/sound_levels.hpp"
#include "engine/core/object.hpp"

namespace {

// SpokenNow returns a reference, so the empty result has to outlive the call.
const std::string kNone;

// The words of the newest playing sound that has some.
const std::string& SpokenNow() {
  // Existing rather than Main, so that showing captions does not create a pool.
  const AudioManager* pool = AudioManager::Existing();
  if (!pool) return kNone;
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

void CaptionView::late_update() { Show(sound_levels().captions ? SpokenNow() : kNone); }

void CaptionView::Show(const std::string& words) {
  // The band's state is compared too, so a band switched elsewhere is put right even when the
  // words are the same.
  if (words == shown_ && (!captionBand || captionBand->active_self() == !words.empty())) return;
  shown_ = words;
  if (captionText) captionText->set_text(words);
  if (captionBand) captionBand->set_active(!words.empty());
}
