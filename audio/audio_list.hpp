#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip.hpp"
#include "engine/core/component.hpp"

// The scene's clips by clip name (on the object tagged "AudioList").
class AudioList : public engine::Component {
 public:
  // Set by scene data; entries may be empty.
  std::vector<std::shared_ptr<engine::audio::Clip>> audioClip;
  // Clip name to clip, built from the non-empty entries when the component is created.
  std::map<std::string, std::shared_ptr<engine::audio::Clip>> audioiItems;

  // The clip registered under audioName (null when the entry holds none). A name never
  // registered is logged and throws SoundLookupError.
  std::shared_ptr<engine::audio::Clip> GetAudioClip(const std::string& audioName);
  // Entries of audioClip, empty ones included.
  int GetLenth() const { return static_cast<int>(audioClip.size()); }

 protected:
  void awake() override { build(); }

 private:
  void build();
  bool built_ = false;
};
