#pragma once
#include <map>
#include <memory>
#include <string>

#include "audio/audio_list.hpp"
#include "audio/sound.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

// The scene's sound table: sound key to clip name, the clip list and the sounds now
// on the music, narration and effect channels.
class Audio_Controller : public engine::Component {
 public:
  engine::Ref<AudioList> audioList;
  std::shared_ptr<Sound> bgmSndItem;
  std::shared_ptr<Sound> naSndItem;
  std::shared_ptr<Sound> fxSndItem;
  // Filled by the scene's manager.
  std::map<std::string, std::string> soundNameDic;

  // The scene's controller: the one on the object tagged "ObjectManager", else any.
  static Audio_Controller* Current();

  AudioList* Audio_List();
  std::shared_ptr<Sound>& BGMSndItem() { return bgmSndItem; }
  std::shared_ptr<Sound>& NaSndItem() { return naSndItem; }
  std::shared_ptr<Sound>& FxSndItem() { return fxSndItem; }
  std::map<std::string, std::string>& SoundNameDic() { return soundNameDic; }

  // Stops narration and every playing sound but the music's clip and the touch clip.
  void SoundAllStop();
  void NaSndStop() { SndStop(naSndItem); }
  void FxSndStop() { SndStop(fxSndItem); }
  void BgmSndStop() { SndStop(bgmSndItem); }
  // Stops and finishes the sound if it is playing.
  void SndStop(const std::shared_ptr<Sound>& sndItem);
  // Keeps `sound` as the narration; the narration playing in the slot before stops, so
  // narration is one voice.
  void SetNarration(std::shared_ptr<Sound> sound);

  // The usual play by key: key -> clip name -> clip -> a new sound at volume 1.
  // A key or clip name that is missing is logged and throws SoundLookupError.
  std::string GetClipName(const std::string& key) const;
  std::shared_ptr<engine::audio::Clip> GetClip(const std::string& key);
  std::shared_ptr<Sound> PlayKey(const std::string& key, bool loop = false);

 protected:
  void awake() override;
};
