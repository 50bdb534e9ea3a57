/*
 * Describes the audio components to the engine's type registry, each under a string equal to its
 * C++ name, with the fields and methods that can be reached by name.
 */
#include "audio/register_types.hpp"

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "audio/audio_manager.hpp"
#include "audio/caption_view.hpp"
#include "engine/audio/clip_codec.hpp"
#include "engine/core/registry.hpp"

namespace audio {

void register_types(engine::TypeRegistry& registry) {
  registry.add<AudioList>("AudioList").field("audioClip", &AudioList::audioClip);
  // The three sound slots are not registered as fields; the stop methods reach them instead.
  registry.add<Audio_Controller>("Audio_Controller")
      .field("audioList", &Audio_Controller::audioList)
      .field("soundNameDic", &Audio_Controller::soundNameDic)
      .method("SoundAllStop", &Audio_Controller::SoundAllStop)
      .method("NaSndStop", &Audio_Controller::NaSndStop)
      .method("FxSndStop", &Audio_Controller::FxSndStop)
      .method("BgmSndStop", &Audio_Controller::BgmSndStop);
  // No fields are listed, since the pool's sounds are added at run time through RegisterSound.
  registry.add<AudioManager>("AudioManager");
  registry.add<CaptionView>("CaptionView")
      .field("captionBand", &CaptionView::captionBand)
      .field("captionText", &CaptionView::captionText)
      .method("CurrentCaption", &CaptionView::CurrentCaption)
      .method("CaptionFits", &CaptionView::CaptionFits);
}

}  // namespace audio
