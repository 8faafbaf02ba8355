// Sounds by record id, local files, the current music and the sound groups' stored settings.
#include "HotfixFramework.Runtime/Sound/SoundComponentExtension.h"

#include "HotfixCommon/Constant/Constant.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"
#include "HotfixFramework.Runtime/Utils/AssetUtility.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/Sound/SoundComponent.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <fmt/format.h>

#include <filesystem>

namespace HotfixFramework::Runtime {

using Platform::Framework::PlaySoundParams;
using Platform::Framework::SoundComponent;

namespace {

// The one vibrator of the whole program, made on first use and empty until SetVibrator fills it.
// It is returned by reference so that SetVibrator can replace it in place.
SoundComponentExtension::Vibrator& vibrator()
{
    static SoundComponentExtension::Vibrator v;
    return v;
}

// The record, or null when the tables, the sound table or the id is missing.
std::shared_ptr<cfg::SoundConfig> findRecord(int id)
{
    auto config = GameEntry::Config();
    if (!config || !config->Tables() || !config->Tables()->TbSoundConfig) {
        return nullptr;
    }
    return config->Tables()->TbSoundConfig->GetOrDefault(id);
}

// Turns a table record into play parameters. Only a Loop of exactly 1 repeats; another value plays
// once. The fade-in is left at its default, and PlayMusic sets it afterwards.
PlaySoundParams paramsOf(const cfg::SoundConfig& record)
{
    PlaySoundParams params;
    params.Loop = record.Loop == 1;
    params.Priority = record.SoundPriority;
    params.VolumeInSoundGroup = record.SoundVolume;
    params.SpatialBlend = static_cast<float>(record.SpatialBlend);
    return params;
}

// Null when there is no setting component. Callers then skip storing, or use default values, and
// the sound change still applies for this run.
Platform::Framework::SettingStore* settings()
{
    auto component = GameEntry::Setting();
    return component ? component->Settings() : nullptr;
}

// The pattern is known only at run time, so fmt::runtime is needed to get past fmt's compile-time
// check. A malformed pattern throws fmt::format_error.
std::string key(const char* format, const std::string& group)
{
    return fmt::format(fmt::runtime(format), group);
}

} // namespace

// The play methods call this first, so a group comes into being with its first sound and is not
// added twice.
void SoundComponentExtension::ensureGroup(SoundComponent& sound, const std::string& name)
{
    if (!sound.HasSoundGroup(name)) {
        sound.AddSoundGroup(name, kGroupAgents);
    }
}

// The record is looked up before anything is stopped, so an unknown id gives nullopt and leaves
// the current music playing.
std::optional<int> SoundComponentExtension::PlayMusic(SoundComponent& sound, int musicId,
                                                      Platform::Core::Object userData)
{
    auto record = findRecord(musicId);
    if (!record) {
        return std::nullopt;
    }
    ensureGroup(sound, kMusicGroup);
    // Must come before the new id is stored: StopMusic stops whatever m_MusicSerialId names and
    // then zeroes it. The old track fades out over the same time as the new one fades in.
    StopMusic(sound, m_FadeVolumeDuration);
    auto params = paramsOf(*record);
    params.FadeInSeconds = m_FadeVolumeDuration;
    m_MusicSerialId =
        sound.PlaySound(AssetUtility::Sound::GetMusicAsset(record->GroupName, record->SoundName), kMusicGroup,
                        HotfixCommon::Constant::AssetPriority::MusicAsset, params, std::move(userData));
    return m_MusicSerialId;
}

// Gives 0 for an unknown id. The serial id goes only to the caller and not into m_MusicSerialId,
// so these sounds overlap freely and StopMusic does not reach them.
int SoundComponentExtension::PlaySound(SoundComponent& sound, int soundId,
                                       const std::shared_ptr<Platform::Framework::Entity>& /*bindingEntity*/,
                                       Platform::Core::Object userData)
{
    auto record = findRecord(soundId);
    if (!record) {
        return 0;
    }
    ensureGroup(sound, kSoundGroup);
    // Sounds play flat here, so a binding entity does not change the play.
    return sound.PlaySound(AssetUtility::Sound::GetSoundAsset(record->GroupName, record->SoundName), kSoundGroup,
                           HotfixCommon::Constant::AssetPriority::SoundAsset, paramsOf(*record), std::move(userData));
}

// Like PlaySound, but in the UI group, so interface sounds have a mute and volume of their own.
int SoundComponentExtension::PlayUISound(SoundComponent& sound, int uiSoundId, Platform::Core::Object userData)
{
    auto record = findRecord(uiSoundId);
    if (!record) {
        return 0;
    }
    ensureGroup(sound, kUISoundGroup);
    return sound.PlaySound(AssetUtility::Sound::GetUISoundAsset(record->GroupName, record->SoundName), kUISoundGroup,
                           HotfixCommon::Constant::AssetPriority::UISoundAsset, paramsOf(*record), std::move(userData));
}

namespace {

// Parameters for files played by path, which have no table record to take them from. The sound is
// flat, with a spatial blend of 0.
PlaySoundParams fileParams(bool loop, int priority, float volume, float fadeIn)
{
    PlaySoundParams params;
    params.Loop = loop;
    params.Priority = priority;
    params.VolumeInSoundGroup = volume;
    params.FadeInSeconds = fadeIn;
    params.SpatialBlend = 0.0f;
    return params;
}

} // namespace

// Plays a file as the current music, looped and with priority 128. fadeInSeconds serves both
// tracks: with 1.5, the old music fades out over 1.5 seconds while the new one fades in.
int SoundComponentExtension::PlayMusicFile(SoundComponent& sound, const std::string& path, float volume,
                                           float fadeInSeconds, Platform::Core::Object userData)
{
    ensureGroup(sound, kMusicGroup);
    StopMusic(sound, fadeInSeconds);
    m_MusicSerialId =
        sound.PlaySound(path, kMusicGroup, 0, fileParams(true, 128, volume, fadeInSeconds), std::move(userData));
    return m_MusicSerialId;
}

// Differs from PlayMusicFile in that the track plays once and has priority 0. It still replaces
// the current music and becomes the one that PauseMusic, ResumeMusic and StopMusic act on.
int SoundComponentExtension::PlayMusicFile1(SoundComponent& sound, const std::string& path, float volume,
                                            float fadeInSeconds, Platform::Core::Object userData)
{
    ensureGroup(sound, kMusicGroup);
    StopMusic(sound, fadeInSeconds);
    m_MusicSerialId =
        sound.PlaySound(path, kMusicGroup, 0, fileParams(false, 0, volume, fadeInSeconds), std::move(userData));
    return m_MusicSerialId;
}

// Plays once in the sound group, beside the music; the caller must keep the returned id to stop
// it.
int SoundComponentExtension::PlaySoundFile(SoundComponent& sound, const std::string& path, float volume,
                                           float fadeInSeconds, Platform::Core::Object userData)
{
    ensureGroup(sound, kSoundGroup);
    return sound.PlaySound(path, kSoundGroup, 0, fileParams(false, 100, volume, fadeInSeconds), std::move(userData));
}

// An id of 0 means there is no current music, so a second call does nothing.
void SoundComponentExtension::StopMusic(SoundComponent& sound, float fadeOutSeconds)
{
    if (m_MusicSerialId == 0) {
        return;
    }
    sound.StopSound(m_MusicSerialId, fadeOutSeconds);
    // Cleared at once, even while the fade-out is still running, so a later pause or resume does
    // not touch the fading track.
    m_MusicSerialId = 0;
}

// Keeps m_MusicSerialId, unlike StopMusic, because ResumeMusic needs it to find the paused track.
void SoundComponentExtension::PauseMusic(SoundComponent& sound, float fadeOutSeconds)
{
    if (m_MusicSerialId != 0) {
        sound.PauseSound(m_MusicSerialId, fadeOutSeconds);
    }
}

void SoundComponentExtension::ResumeMusic(SoundComponent& sound, float fadeInSeconds)
{
    if (m_MusicSerialId != 0) {
        sound.ResumeSound(m_MusicSerialId, fadeInSeconds);
    }
}

// Hands back the previous vibrator so that the caller can restore it later. An empty one turns
// vibration off.
SoundComponentExtension::Vibrator SoundComponentExtension::SetVibrator(Vibrator v)
{
    auto previous = std::move(vibrator());
    vibrator() = std::move(v);
    return previous;
}

// The vibrate group serves as the on/off switch. It is not created here, so nothing vibrates until
// the group exists, for instance through LoadSoundGroupSettings.
void SoundComponentExtension::PlayVibrate(SoundComponent& sound)
{
    auto* group = sound.GetSoundGroup(kVibrateGroup);
    if (group && !group->Mute() && vibrator()) {
        vibrator()();
    }
}

// An empty name or an unknown group counts as muted, which agrees with the volume of 0 that
// GetVolume gives for them.
bool SoundComponentExtension::IsMuted(SoundComponent& sound, const std::string& soundGroupName)
{
    if (soundGroupName.empty()) {
        return true;
    }
    auto* group = sound.GetSoundGroup(soundGroupName);
    return group == nullptr || group->Mute();
}

float SoundComponentExtension::GetVolume(SoundComponent& sound, const std::string& soundGroupName)
{
    if (soundGroupName.empty()) {
        return 0.0f;
    }
    auto* group = sound.GetSoundGroup(soundGroupName);
    return group ? group->Volume() : 0.0f;
}

// A group that does not exist is neither changed nor stored. For an existing one the change takes
// effect first and is then saved under the key that LoadSoundGroupSettings reads.
void SoundComponentExtension::Mute(SoundComponent& sound, const std::string& soundGroupName, bool mute)
{
    if (soundGroupName.empty() || !sound.HasSoundGroup(soundGroupName)) {
        return;
    }
    sound.SetGroupMute(soundGroupName, mute);
    // A store here also means that GameEntry::Setting() is not null, which the Save call below
    // relies on.
    if (auto* store = settings()) {
        store->SetBool(key(HotfixCommon::Constant::Setting::SoundGroupMuted, soundGroupName), mute);
        // Written by the store's worker; a failed write is logged and its change kept for the next save.
        GameEntry::Setting()->Save().Forget();
    }
}

// Follows the same steps as Mute. The volume is stored exactly as given.
void SoundComponentExtension::SetVolume(SoundComponent& sound, const std::string& soundGroupName, float volume)
{
    if (soundGroupName.empty() || !sound.HasSoundGroup(soundGroupName)) {
        return;
    }
    sound.SetGroupVolume(soundGroupName, volume);
    if (auto* store = settings()) {
        store->SetFloat(key(HotfixCommon::Constant::Setting::SoundGroupVolume, soundGroupName), volume);
        // Written by the store's worker; a failed write is logged and its change kept for the next save.
        GameEntry::Setting()->Save().Forget();
    }
}

// Creates the group if needed, unlike Mute and SetVolume, which ignore an unknown one. Without a
// store or a saved value the group gets volume 1 and is not muted.
void SoundComponentExtension::LoadSoundGroupSettings(SoundComponent& sound, const std::string& soundGroupName)
{
    if (soundGroupName.empty()) {
        return;
    }
    ensureGroup(sound, soundGroupName);
    auto* store = settings();
    const float volume =
        store ? store->GetFloat(key(HotfixCommon::Constant::Setting::SoundGroupVolume, soundGroupName), 1.0f) : 1.0f;
    const bool muted =
        store ? store->GetBool(key(HotfixCommon::Constant::Setting::SoundGroupMuted, soundGroupName), false) : false;
    // Set on the component directly, since going through SetVolume and Mute would write the values
    // just read back to the store.
    sound.SetGroupVolume(soundGroupName, volume);
    sound.SetGroupMute(soundGroupName, muted);
}

// The parameters are taken by value because they must last across the wait for the next frame.
// serialId is only passed on to onFinish, so the caller can match the answer to its request.
Platform::Tasks::Task<> SoundComponentExtension::IELoadLocalAudioFile(std::shared_ptr<SoundComponent> sound,
                                                                      int serialId, std::string path,
                                                                      LoadAudioCallback onFinish)
{
    // The cache holds weak pointers and does not keep a clip alive. While someone else still holds
    // it, the clip is handed over without waiting a frame; otherwise the dead entry is removed and
    // the file is read again.
    if (auto it = m_DicAudioClips.find(path); it != m_DicAudioClips.end()) {
        if (auto clip = it->second.lock()) {
            if (onFinish) {
                onFinish(true, serialId, path, clip, {});
            }
            co_return;
        }
        m_DicAudioClips.erase(it);
    }
    // Read on a later frame, as a request for the file would complete.
    co_await Platform::Tasks::NextFrame();
    std::string error;
    std::shared_ptr<Platform::Framework::SoundClip> clip;
    if (sound) {
        clip = sound->Backend().LoadClip(std::filesystem::path(path), error);
    } else {
        error = "no sound component";
    }
    if (clip) {
        m_DicAudioClips[path] = clip;
        if (onFinish) {
            onFinish(true, serialId, path, clip, {});
        }
    } else if (onFinish) {
        // A failure gives a null clip and always some text: the backend's error, or "cannot read "
        // and the path when that is empty. Nothing is cached, so the next request tries the file
        // again.
        onFinish(false, serialId, path, nullptr, error.empty() ? "cannot read " + path : error);
    }
}

// Forgets the current music without stopping it. The vibrator and the fade duration stay as they
// are.
void SoundComponentExtension::ResetForTests()
{
    m_MusicSerialId = 0;
    m_DicAudioClips.clear();
}

} // namespace HotfixFramework::Runtime
