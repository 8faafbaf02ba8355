// The SDL2_mixer sound backend. It opens only SDL's audio subsystem (the window belongs to the
// engine's renderer) and is the only place in the framework that includes SDL.
#include "Platform/Framework/Sound/SdlMixerSoundBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <map>

namespace Platform::Framework {

namespace {

// Owns one decoded chunk and frees it when the last shared pointer to the clip goes. Each voice
// holds such a pointer, so a caller may drop its clip while the sound still plays.
class SdlClip : public SoundClip
{
public:
    SdlClip(std::string name, double length, Mix_Chunk* chunk) : SoundClip(std::move(name), length), m_Chunk(chunk) {}
    ~SdlClip() override { Mix_FreeChunk(m_Chunk); }
    SdlClip(const SdlClip&) = delete;
    SdlClip& operator=(const SdlClip&) = delete;
    Mix_Chunk* Chunk() const { return m_Chunk; }

private:
    Mix_Chunk* m_Chunk;
};

class SdlMixerSoundBackend : public SoundBackend
{
public:
    explicit SdlMixerSoundBackend(int channels) : m_Channels(channels) {}
    ~SdlMixerSoundBackend() override
    {
        // Halting comes first, so the mixer reads no samples while the views and clips are
        // released; the library and the subsystem then close in the reverse order of Open().
        if (m_Open) {
            Mix_HaltChannel(-1);
            for (auto& [channel, voice] : m_Voices) {
                freeView(voice);
            }
            m_Voices.clear();
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    std::string Name() const override { return "sdl2-mixer"; }

    bool Open(std::string& error) override
    {
        if (m_Open) {
            return true;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("SDL audio: ") + SDL_GetError();
            return false;
        }
        // Holds the decoders that did load. A missing one does not fail the open; it only affects
        // what Formats() reports.
        m_Decoders = Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            // The message is fetched before the clean-up calls. Undoing the earlier steps leaves
            // the backend closed, so Open() can be called again.
            error = std::string("SDL_mixer cannot open the audio device: ") + Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(m_Channels);
        // Reads back the format the device really runs at, which may differ from the one
        // requested; every conversion between bytes and seconds rests on these values.
        Mix_QuerySpec(&m_Frequency, &m_Format, &m_OutChannels);
        m_Open = true;
        return true;
    }

    std::shared_ptr<SoundClip> LoadClip(const std::filesystem::path& file, std::string& error) override
    {
        if (!m_Open) {
            error = "the audio device is not open";
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) {
            error = "cannot load " + file.string() + ": " + Mix_GetError();
            return nullptr;
        }
        // Loading converts the samples to the device's format, so the device's byte rate gives the
        // length: at 44100 Hz, 16-bit stereo, 352800 bytes / 176400 = 2 s.
        return std::make_shared<SdlClip>(file.filename().string(), chunk->alen / bytesPerSecond(), chunk);
    }

    // Returns the mixer channel as the voice id, or -1 when nothing was started. A channel number
    // comes round again once its sound has ended.
    int Play(const std::shared_ptr<SoundClip>& clip, bool loop, double startSeconds, float volume) override
    {
        // The cast yields null for a null clip and for one made by another backend, which has no
        // chunk to play.
        auto sdl = std::dynamic_pointer_cast<SdlClip>(clip);
        if (!m_Open || !sdl) {
            return -1;
        }
        Mix_Chunk* chunk = sdl->Chunk();
        Mix_Chunk* view = nullptr;
        if (startSeconds > 0) {
            // Starting later in the clip: a chunk that points into the clip's samples, aligned to
            // whole sample frames.
            const int frame = frameBytes();
            // With 4-byte frames at 176400 bytes per second, 0.33333 s gives 58799, rounded down
            // to 58796. An offset inside a frame would swap or split the channels' samples.
            Uint32 offset = static_cast<Uint32>(startSeconds * bytesPerSecond());
            offset -= offset % static_cast<Uint32>(frame);
            if (offset >= chunk->alen) {
                return -1;
            }
            // The view has its own header but borrows the samples, so freeing it leaves the clip's
            // data alone.
            view = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
            if (!view) {
                return -1;
            }
            chunk = view;
        }
        // Takes the first free channel and fails when all are busy; the view has no voice to own
        // it yet, so it is freed here.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            if (view) {
                Mix_FreeChunk(view);
            }
            return -1;
        }
        Mix_Volume(channel, toMixVolume(volume));
        // The channel may still carry the entry of a sound that ended since the last Update(). Its
        // view can go now, because the channel already plays the new chunk.
        auto& v = m_Voices[channel];
        freeView(v);
        v = Voice{sdl, chunk, view};
        return channel;
    }

    void Stop(int voice) override
    {
        if (auto* v = find(voice)) {
            // The channel must stop before its view is freed and the erase drops the clip
            // reference.
            Mix_HaltChannel(voice);
            freeView(*v);
            m_Voices.erase(voice);
        }
    }
    void Pause(int voice) override
    {
        if (find(voice)) {
            Mix_Pause(voice);
        }
    }
    void Resume(int voice) override
    {
        if (find(voice)) {
            Mix_Resume(voice);
        }
    }
    void SetVolume(int voice, float volume) override
    {
        if (find(voice)) {
            Mix_Volume(voice, toMixVolume(volume));
        }
    }
    bool IsPlaying(int voice) const override
    {
        auto it = m_Voices.find(voice);
        // An active channel is not enough: it must also be playing the chunk recorded for this
        // voice. A paused voice still counts as playing, so Update() keeps it.
        return it != m_Voices.end() && Mix_Playing(voice) != 0 && Mix_GetChunk(voice) == it->second.Playing;
    }
    // Reaps the voices that have ended, freeing their views and letting go of their clips; the
    // mixer itself needs no elapsed time.
    void Update(double) override
    {
        for (auto it = m_Voices.begin(); it != m_Voices.end();) {
            if (!IsPlaying(it->first)) {
                freeView(it->second);
                it = m_Voices.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::vector<std::string> Formats() const override
    {
        std::vector<std::string> formats;
        if (Mix_HasChunkDecoder("WAVE")) {
            formats.push_back("wav");
        }
        if ((m_Decoders & MIX_INIT_OGG) != 0 || Mix_HasChunkDecoder("OGG")) {
            formats.push_back("ogg");
        }
        if ((m_Decoders & MIX_INIT_MP3) != 0 || Mix_HasChunkDecoder("MP3")) {
            formats.push_back("mp3");
        }
        return formats;
    }

private:
    struct Voice
    {
        std::shared_ptr<SdlClip> Clip; // kept while it plays
        // The clip's own chunk, or View when the sound started partway in; compared by address in
        // IsPlaying().
        Mix_Chunk* Playing = nullptr;
        Mix_Chunk* View = nullptr; // owned: a view into Clip's samples
    };
    Voice* find(int voice)
    {
        auto it = m_Voices.find(voice);
        return it == m_Voices.end() ? nullptr : &it->second;
    }
    static void freeView(Voice& v)
    {
        if (v.View) {
            Mix_FreeChunk(v.View);
            v.View = nullptr;
        }
    }
    // Bytes for one sample on every output channel: 16-bit stereo gives 16 / 8 * 2 = 4.
    int frameBytes() const { return (SDL_AUDIO_BITSIZE(m_Format) / 8) * std::max(1, m_OutChannels); }
    double bytesPerSecond() const { return static_cast<double>(frameBytes()) * std::max(1, m_Frequency); }
    // Clamps, then rounds to the mixer's 0 to 128 scale: 0.7 gives 89.6 + 0.5, cut to 90.
    static int toMixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

    int m_Channels;
    bool m_Open = false;
    int m_Decoders = 0;
    int m_Frequency = 0;
    Uint16 m_Format = 0;
    int m_OutChannels = 0;
    std::map<int, Voice> m_Voices;
};

} // namespace

std::unique_ptr<SoundBackend> CreateSdlMixerSoundBackend(int channels)
{
    return std::make_unique<SdlMixerSoundBackend>(channels);
}

} // namespace Platform::Framework
