// A sound group: a fixed number of sound agents (one sound each), a mute flag and a volume that
// apply to every agent, and whether a new sound may take an agent from one of the same priority.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/Sound/SoundBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::Framework {

// How one sound plays. Times in seconds, volume and spatial blend 0..1.
struct PlaySoundParams
{
    float Time = 0.0f; // where in the clip to start
    bool MuteInSoundGroup = false;
    bool Loop = false;
    int Priority = 0; // agent priority: a higher one may take the agent of a lower one
    float VolumeInSoundGroup = 1.0f;
    float FadeInSeconds = 0.0f;
    float Pitch = 1.0f;        // kept; the mixer plays at the clip's own pitch
    float SpatialBlend = 0.0f; // kept; sounds play as 2D sounds
};

class SoundAgent
{
public:
    int SerialId() const { return m_SerialId; }
    bool IsPlaying() const { return m_SerialId != 0; }
    bool IsPaused() const { return m_Paused; }
    int Priority() const { return m_Params.Priority; }
    const PlaySoundParams& Params() const { return m_Params; }
    const std::string& SoundAssetName() const { return m_AssetName; }
    const Platform::Core::Object& UserData() const { return m_UserData; }
    // The volume given to the voice now (group, own volume, mute and fade together).
    float EffectiveVolume() const { return m_EffectiveVolume; }
    int Voice() const { return m_Voice; }

private:
    friend class SoundComponent;
    int m_SerialId = 0;
    std::string m_AssetName;
    PlaySoundParams m_Params;
    Platform::Core::Object m_UserData;
    std::shared_ptr<SoundClip> m_Clip;
    int m_Voice = -1;
    bool m_Paused = false;
    // Fade: the factor moves from m_FadeFrom to m_FadeTo over m_FadeSeconds; then m_AfterFade.
    float m_Fade = 1.0f;
    float m_FadeFrom = 1.0f;
    float m_FadeTo = 1.0f;
    float m_FadeSeconds = 0.0f;
    float m_FadeElapsed = 0.0f;
    enum class AfterFade
    {
        Nothing,
        Stop,
        Pause,
    } m_AfterFade = AfterFade::Nothing;
    float m_EffectiveVolume = 0.0f;
};

class SoundGroup
{
public:
    SoundGroup(std::string name, int agentCount) : m_Name(std::move(name)), m_Agents(static_cast<size_t>(agentCount)) {}

    const std::string& Name() const { return m_Name; }
    size_t AgentCount() const { return m_Agents.size(); }
    bool AvoidBeingReplacedBySamePriority() const { return m_AvoidBeingReplacedBySamePriority; }
    void SetAvoidBeingReplacedBySamePriority(bool avoid) { m_AvoidBeingReplacedBySamePriority = avoid; }
    bool Mute() const { return m_Mute; }
    float Volume() const { return m_Volume; }
    const std::vector<SoundAgent>& Agents() const { return m_Agents; }
    size_t PlayingCount() const;

private:
    friend class SoundComponent;
    std::string m_Name;
    bool m_AvoidBeingReplacedBySamePriority = false;
    bool m_Mute = false;
    float m_Volume = 1.0f;
    std::vector<SoundAgent> m_Agents;
};

} // namespace Platform::Framework
