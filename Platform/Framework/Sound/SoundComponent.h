// The sound component: sound groups of agents playing clips on a backend (silent by default, so
// headless runs and tests need no device; SDL2_mixer for players). A play answers with a serial
// id at once; the clip loads on the next frame (IsLoadingSound meanwhile), then takes a free
// agent of its group, or the agent of a lower priority (or of the same one, unless the group
// avoids that). A missing file or a device that cannot open is logged once and plays nothing;
// playing never throws at its caller.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Sound/SoundGroup.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Platform::Framework {

class SoundComponent : public FrameworkComponent
{
public:
    SoundComponent();
    ~SoundComponent() override;
    SoundComponent(const SoundComponent&) = delete;

    void Update() override;
    void OnDestroy() override;

    // Replaces the backend; every sound stops. Null keeps the silent one.
    void SetBackend(std::unique_ptr<SoundBackend> backend);
    SoundBackend& Backend() { return *m_Backend; }

    // --- groups ---
    bool HasSoundGroup(const std::string& name) const { return GetSoundGroup(name) != nullptr; }
    SoundGroup* GetSoundGroup(const std::string& name) const;
    size_t SoundGroupCount() const { return m_Groups.size(); }
    // False when the name exists; std::invalid_argument for an empty name or no agent.
    bool AddSoundGroup(const std::string& name, int agentCount, bool avoidBeingReplacedBySamePriority = false,
                       bool mute = false, float volume = 1.0f);
    // Both apply at once to every sound of the group. Unknown groups: std::invalid_argument.
    void SetGroupMute(const std::string& name, bool mute);
    void SetGroupVolume(const std::string& name, float volume);

    // --- sounds ---
    // An asset name ("Assets/Zarn/AssetsHotfix/BaseAssets/Sounds/bgm.mp3", found through the
    // resource component) or an absolute file path. Returns the serial id.
    int PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int priority = 0,
                  PlaySoundParams params = {}, Platform::Core::Object userData = {});
    bool IsLoadingSound(int serialId) const { return m_Loading.count(serialId) != 0; }
    // False when the serial id is neither loading nor playing. Seconds of fade; 0: at once.
    bool StopSound(int serialId, float fadeOutSeconds = 0.0f);
    void StopAllLoadedSounds(float fadeOutSeconds = 0.0f);
    void StopAllLoadingSounds();
    bool PauseSound(int serialId, float fadeOutSeconds = 0.0f);
    bool ResumeSound(int serialId, float fadeInSeconds = 0.0f);
    // The agent playing the serial id, or null.
    const SoundAgent* GetSoundAgent(int serialId) const;
    std::vector<int> GetAllLoadingSoundSerialIds() const;

private:
    struct Loading
    {
        std::string AssetName;
        std::string GroupName;
        PlaySoundParams Params;
        Platform::Core::Object UserData;
        int64_t Frame;
    };
    SoundAgent* findAgent(int serialId);
    std::filesystem::path resolve(const std::string& assetName) const;
    std::shared_ptr<SoundClip> clipFor(const std::string& assetName);
    void start(int serialId, Loading loading);
    void applyVolume(SoundGroup& group, SoundAgent& agent);
    void release(SoundAgent& agent);
    void logOnce(const std::string& key, const std::string& message);

    std::unique_ptr<SoundBackend> m_Backend;
    bool m_Opened = false;
    bool m_OpenFailed = false;
    std::vector<std::unique_ptr<SoundGroup>> m_Groups;
    std::map<std::string, std::shared_ptr<SoundClip>> m_Clips; // by asset name
    std::map<int, Loading> m_Loading;
    std::set<std::string> m_Logged;
    int m_Serial = 0;
};

} // namespace Platform::Framework
