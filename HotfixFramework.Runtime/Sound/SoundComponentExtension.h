// Music, sounds and UI sounds by the id of a sound record, local audio files, the current music,
// vibration, and each sound group's mute flag and volume kept in the settings store
// ("Setting.{0}Muted", "Setting.{0}Volume") so that they survive a restart.
//
// A sound id the table lacks plays nothing (0, or no serial for music) instead of raising from
// the caller, which is often a button's click handler.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Platform::Framework {
class SoundClip;
class SoundComponent;
class Entity;
} // namespace Platform::Framework

namespace HotfixFramework::Runtime {

class SoundComponentExtension
{
public:
    static constexpr const char* kMusicGroup = "Music";
    static constexpr const char* kSoundGroup = "Sound";
    static constexpr const char* kUISoundGroup = "UISound";
    static constexpr const char* kVibrateGroup = "Vibrate";
    static constexpr int kGroupAgents = 5;
    // Seconds: the fade-in of music played by id and the fade-out of the music it replaces.
    static constexpr float m_FadeVolumeDuration = 1.0f;

    // Each returns the serial id of the play. No record: no serial (music) or 0.
    static std::optional<int> PlayMusic(Platform::Framework::SoundComponent& sound, int musicId,
                                        Platform::Core::Object userData = {});
    static int PlaySound(Platform::Framework::SoundComponent& sound, int soundId,
                         const std::shared_ptr<Platform::Framework::Entity>& bindingEntity = nullptr,
                         Platform::Core::Object userData = {});
    static int PlayUISound(Platform::Framework::SoundComponent& sound, int uiSoundId,
                           Platform::Core::Object userData = {});
    // Local files by path; volume 0..1, fades in seconds. The music variants replace the current
    // music, fading it out over the fade-in time.
    static int PlayMusicFile(Platform::Framework::SoundComponent& sound, const std::string& path, float volume,
                             float fadeInSeconds, Platform::Core::Object userData = {});
    static int PlayMusicFile1(Platform::Framework::SoundComponent& sound, const std::string& path, float volume,
                              float fadeInSeconds, Platform::Core::Object userData = {});
    static int PlaySoundFile(Platform::Framework::SoundComponent& sound, const std::string& path, float volume,
                             float fadeInSeconds, Platform::Core::Object userData = {});

    // Only the music this extension started last; nothing when there is none.
    static void StopMusic(Platform::Framework::SoundComponent& sound, float fadeOutSeconds);
    static void PauseMusic(Platform::Framework::SoundComponent& sound, float fadeOutSeconds);
    static void ResumeMusic(Platform::Framework::SoundComponent& sound, float fadeInSeconds);

    // Vibrates once when the "Vibrate" group exists and is not muted. A desktop has no vibration
    // motor: the vibrator does nothing until one is set (SetVibrator).
    static void PlayVibrate(Platform::Framework::SoundComponent& sound);
    using Vibrator = std::function<void()>;
    static Vibrator SetVibrator(Vibrator vibrator);

    // An empty name or a missing group reads as muted, and as volume 0.
    static bool IsMuted(Platform::Framework::SoundComponent& sound, const std::string& soundGroupName);
    static float GetVolume(Platform::Framework::SoundComponent& sound, const std::string& soundGroupName);
    // Set on the group, stored and saved at once; an empty name or a missing group stores nothing.
    static void Mute(Platform::Framework::SoundComponent& sound, const std::string& soundGroupName, bool mute);
    static void SetVolume(Platform::Framework::SoundComponent& sound, const std::string& soundGroupName, float volume);
    // Makes the group when missing and gives it the stored volume (1) and mute flag (false);
    // writes nothing.
    static void LoadSoundGroupSettings(Platform::Framework::SoundComponent& sound, const std::string& soundGroupName);

    // Loads a local audio file once (a later load of the same path, while its clip lives, is
    // served from the cache), one frame after it is asked for. The callback gets (success,
    // serial id, path, clip, error text).
    using LoadAudioCallback = std::function<void(
        bool, int, const std::string&, const std::shared_ptr<Platform::Framework::SoundClip>&, const std::string&)>;
    static Platform::Tasks::Task<> IELoadLocalAudioFile(std::shared_ptr<Platform::Framework::SoundComponent> sound,
                                                        int serialId, std::string path, LoadAudioCallback onFinish);

    // The serial id of the current music (0: none).
    static int MusicSerialId() { return m_MusicSerialId; }
    // Forgets the current music and the clip cache (tests; the state is process-wide).
    static void ResetForTests();

private:
    static void ensureGroup(Platform::Framework::SoundComponent& sound, const std::string& name);

    static inline int m_MusicSerialId = 0;
    // The clips loaded from local files, by path; a clip nobody holds any more is loaded again.
    static inline std::map<std::string, std::weak_ptr<Platform::Framework::SoundClip>> m_DicAudioClips;
};

} // namespace HotfixFramework::Runtime
