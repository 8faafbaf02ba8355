// The SDL2_mixer sound backend, in a library of its own (Platform.Framework.SdlAudio) so that
// the framework and the game link without SDL; the executable and the audio tests link it.
#pragma once

#include "Platform/Framework/Sound/SoundBackend.h"

#include <memory>

namespace Platform::Framework {

// SDL2_mixer on the SDL audio subsystem only; `channels` voices at most.
std::unique_ptr<SoundBackend> CreateSdlMixerSoundBackend(int channels = 32);

} // namespace Platform::Framework
