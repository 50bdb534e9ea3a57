/*
 * Connects the mixer to SDL's default audio output, whose callback has render() fill each buffer.
 * A device is opened paused and only starts pulling sound once adopted; a non-zero device_ marks
 * that state. Each successful open keeps the SDL audio subsystem initialised until close_device()
 * gives it back.
 */
#include <SDL.h>

#include "engine/audio/mixer.hpp"

namespace engine::audio {
namespace {

constexpr Uint16 kDeviceBufferFrames = 512;

void SDLCALL fill_device_buffer(void* userdata, Uint8* stream, int len) {
  auto* mixer = static_cast<Mixer*>(userdata);
  // len counts bytes: a stereo float frame takes 8, so 4096 bytes are 512 frames.
  const auto frames = static_cast<std::size_t>(len) / (sizeof(float) * kChannels);
  mixer->render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

bool Mixer::open_device(std::string& error) {
  if (device_ != 0) return true;
  const std::uint32_t id = open_paused_device(error);
  if (id == 0) return false;
  adopt_device(id);
  return true;
}

std::uint32_t Mixer::open_paused_device(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return 0;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = kDeviceBufferFrames;
  want.callback = &fill_device_buffer;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware wants.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  return id;  // paused: the callback does not run yet
}

void Mixer::adopt_device(std::uint32_t id) {
  if (id == 0 || device_ != 0) return;
  // Set before the callback starts, so that advance(), idle while a real device runs, does not
  // render alongside it.
  device_ = id;
  SDL_PauseAudioDevice(id, 0);
}

void Mixer::close_device() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  collect();
}

}  // namespace engine::audio
