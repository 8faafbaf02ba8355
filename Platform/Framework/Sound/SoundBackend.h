// Where sound agents play: a backend loads clips from files and plays them on voices. Two exist:
// the silent backend (the headless default: the same bookkeeping, clip lengths read from WAV
// headers, nothing audible) and SDL2_mixer (SdlMixerSoundBackend.cpp, in a library of its own,
// the only file that sees SDL). Volumes are 0..1; times are seconds.
#pragma once

#include "Platform/Core/RefObject.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Framework {

class SoundClip : public Platform::Core::RefObject
{
public:
    explicit SoundClip(std::string name, double lengthSeconds) : m_Name(std::move(name)), m_Length(lengthSeconds) {}
    const std::string& Name() const { return m_Name; }
    // Negative when unknown.
    double LengthSeconds() const { return m_Length; }

private:
    std::string m_Name;
    double m_Length;
};

class SoundBackend
{
public:
    virtual ~SoundBackend() = default;
    virtual std::string Name() const = 0;
    // Opens the device; false with `error` set when it cannot (then nothing plays).
    virtual bool Open(std::string& error) = 0;
    // Null with `error` set when the file cannot be read as sound.
    virtual std::shared_ptr<SoundClip> LoadClip(const std::filesystem::path& file, std::string& error) = 0;
    // A voice id, or -1 when no voice could be had.
    virtual int Play(const std::shared_ptr<SoundClip>& clip, bool loop, double startSeconds, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // False once the voice has finished or was stopped.
    virtual bool IsPlaying(int voice) const = 0;
    // Frame step, real seconds.
    virtual void Update(double /*realElapseSeconds*/) {}
    // The file kinds this backend plays ("wav", "ogg", "mp3").
    virtual std::vector<std::string> Formats() const = 0;
};

// Plays nothing and keeps time: a voice ends after its clip's length (a WAV header's), at once
// when the length is unknown, never while looping.
class SilentSoundBackend : public SoundBackend
{
public:
    std::string Name() const override { return "silent"; }
    bool Open(std::string& /*error*/) override { return true; }
    std::shared_ptr<SoundClip> LoadClip(const std::filesystem::path& file, std::string& error) override;
    int Play(const std::shared_ptr<SoundClip>& clip, bool loop, double startSeconds, float volume) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void Update(double realElapseSeconds) override;
    std::vector<std::string> Formats() const override { return {"wav", "ogg", "mp3"}; }

    // For tests: the voices now playing (paused ones included) and a voice's volume.
    size_t VoiceCount() const;
    float VoiceVolume(int voice) const;

private:
    struct Voice
    {
        int Id;
        std::shared_ptr<SoundClip> Clip;
        bool Loop;
        double Position;
        float Volume;
        bool Paused = false;
        bool Ended = false;
    };
    const Voice* find(int voice) const;
    Voice* find(int voice);
    std::vector<Voice> m_Voices;
    int m_Next = 1;
};


// The length of a RIFF/WAVE file's sound in seconds, negative when the file is not one.
double WavLengthSeconds(const std::filesystem::path& file);

} // namespace Platform::Framework
