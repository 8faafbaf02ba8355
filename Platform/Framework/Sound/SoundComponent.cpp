// Sound groups, agents, priorities, fades and the backend.
#include "Platform/Framework/Sound/SoundComponent.h"

#include "Platform/Engine/Time.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/GameFrameworkLog.h"

#include <algorithm>
#include <stdexcept>

namespace Platform::Framework {

using Platform::Engine::Time;

// Plays sounds through agents that hold one backend voice each while in use. PlaySound only queues
// a request under a new serial id. Update later passes it to start(), which opens the device if
// needed, fetches the clip, picks an agent and starts the voice. Update then frees agents whose
// voice has ended and moves the fades on. An agent is free when its serial id is 0, and release()
// stops a voice and puts its agent back in that state. Volume reaches the backend through
// applyVolume(), so a change of group volume, mute or fade has to end there.
size_t SoundGroup::PlayingCount() const
{
    return static_cast<size_t>(
        std::count_if(m_Agents.begin(), m_Agents.end(), [](const SoundAgent& a) { return a.IsPlaying(); }));
}

SoundComponent::SoundComponent() : m_Backend(std::make_unique<SilentSoundBackend>())
{
}

SoundComponent::~SoundComponent()
{
    // Agents and clips go before the backend that made them.
    m_Groups.clear();
    m_Clips.clear();
}

void SoundComponent::SetBackend(std::unique_ptr<SoundBackend> backend)
{
    // The voice ids held by the agents belong to the old backend, so they are stopped before it is
    // replaced. Requests still loading stay queued and start on the new one.
    StopAllLoadedSounds();
    m_Clips.clear();
    m_Backend = backend ? std::move(backend) : std::make_unique<SilentSoundBackend>();
    // Clearing both flags makes the next start() open the new device, even if the old one had
    // failed.
    m_Opened = false;
    m_OpenFailed = false;
}

SoundGroup* SoundComponent::GetSoundGroup(const std::string& name) const
{
    for (const auto& g : m_Groups) {
        if (g->Name() == name) {
            return g.get();
        }
    }
    return nullptr;
}

bool SoundComponent::AddSoundGroup(const std::string& name, int agentCount, bool avoidBeingReplacedBySamePriority,
                                   bool mute, float volume)
{
    if (name.empty()) {
        throw std::invalid_argument("Sound group name is invalid.");
    }
    // SoundGroup casts the count to size_t, so a negative one has to be refused first: -1 would
    // become a huge number of agents.
    if (agentCount < 1) {
        throw std::invalid_argument("Sound group '" + name + "' needs at least one sound agent.");
    }
    if (HasSoundGroup(name)) {
        return false;
    }
    auto group = std::make_unique<SoundGroup>(name, agentCount);
    group->m_AvoidBeingReplacedBySamePriority = avoidBeingReplacedBySamePriority;
    group->m_Mute = mute;
    group->m_Volume = std::clamp(volume, 0.0f, 1.0f);
    m_Groups.push_back(std::move(group));
    return true;
}

void SoundComponent::SetGroupMute(const std::string& name, bool mute)
{
    SoundGroup* g = GetSoundGroup(name);
    if (!g) {
        throw std::invalid_argument("Sound group '" + name + "' is not exist.");
    }
    g->m_Mute = mute;
    // A voice learns of a new volume only through applyVolume(), so sounds already playing need
    // this pass to follow the change.
    for (auto& a : g->m_Agents) {
        applyVolume(*g, a);
    }
}

void SoundComponent::SetGroupVolume(const std::string& name, float volume)
{
    SoundGroup* g = GetSoundGroup(name);
    if (!g) {
        throw std::invalid_argument("Sound group '" + name + "' is not exist.");
    }
    g->m_Volume = std::clamp(volume, 0.0f, 1.0f);
    for (auto& a : g->m_Agents) {
        applyVolume(*g, a);
    }
}

int SoundComponent::PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int /*priority*/,
                              PlaySoundParams params, Platform::Core::Object userData)
{
    // Counting up before use makes the first id 1, which leaves 0 to mark a free agent.
    const int serialId = ++m_Serial;
    m_Loading.emplace(serialId,
                      Loading{soundAssetName, soundGroupName, params, std::move(userData), Time::frameCount()});
    return serialId;
}

std::filesystem::path SoundComponent::resolve(const std::string& assetName) const
{
    std::filesystem::path direct(assetName);
    if (direct.is_absolute()) {
        return direct;
    }
    if (auto resources = FrameworkComponents::Get<ResourceComponent>()) {
        return resources->Manager().FindAssetFile(assetName);
    }
    return {};
}

void SoundComponent::logOnce(const std::string& key, const std::string& message)
{
    if (m_Logged.insert(key).second) {
        GameFrameworkLog::Error(message);
    }
}

std::shared_ptr<SoundClip> SoundComponent::clipFor(const std::string& assetName)
{
    if (auto it = m_Clips.find(assetName); it != m_Clips.end()) {
        return it->second;
    }
    auto file = resolve(assetName);
    if (file.empty()) {
        logOnce("file:" + assetName, "Can not play sound '" + assetName + "': no such sound file.");
        return nullptr;
    }
    std::string error;
    auto clip = m_Backend->LoadClip(file, error);
    if (!clip) {
        logOnce("file:" + assetName, "Can not play sound '" + assetName + "': " + error);
        return nullptr;
    }
    // Only successes are kept. A failed asset is looked up again at the next play, but its log key
    // stops the message from repeating.
    m_Clips[assetName] = clip;
    return clip;
}

void SoundComponent::start(int serialId, Loading loading)
{
    SoundGroup* group = GetSoundGroup(loading.GroupName);
    if (!group) {
        logOnce("group:" + loading.GroupName, "Can not play sound '" + loading.AssetName + "': sound group '" +
                                                  loading.GroupName + "' is not exist.");
        return;
    }
    // The device opens with the first sound that names an existing group. A failure is remembered,
    // so later sounds return without another try until SetBackend() is called.
    if (!m_Opened && !m_OpenFailed) {
        std::string error;
        m_Opened = m_Backend->Open(error);
        if (!m_Opened) {
            m_OpenFailed = true;
            logOnce("device", "Sound is off: " + error);
        }
    }
    if (!m_Opened) {
        return;
    }
    auto clip = clipFor(loading.AssetName);
    if (!clip) {
        return;
    }
    // A free agent first; else one of lower priority; else, unless the group avoids it, one of
    // the same priority.
    SoundAgent* chosen = nullptr;
    // A free agent ends the search and overrides an earlier choice. Otherwise the lowest priority
    // wins, and the earliest agent on a tie. With a request of priority 5, agents at 5, 3 and 1,
    // and a group that allows equal replacement, the choice moves from the first to the second to
    // the third. An equal priority is taken only while nothing is chosen, so a lower one found
    // later displaces it.
    for (auto& a : group->m_Agents) {
        if (!a.IsPlaying()) {
            chosen = &a;
            break;
        }
        if (a.Priority() < loading.Params.Priority) {
            if (!chosen || a.Priority() < chosen->Priority()) {
                chosen = &a;
            }
        } else if (!group->m_AvoidBeingReplacedBySamePriority && a.Priority() == loading.Params.Priority && !chosen) {
            chosen = &a;
        }
    }
    if (!chosen) {
        return; // every agent plays something more important
    }
    release(*chosen);
    SoundAgent& a = *chosen;
    a.m_SerialId = serialId;
    a.m_AssetName = loading.AssetName;
    a.m_Params = loading.Params;
    a.m_UserData = std::move(loading.UserData);
    a.m_Clip = clip;
    a.m_Paused = false;
    a.m_AfterFade = SoundAgent::AfterFade::Nothing;
    if (a.m_Params.FadeInSeconds > 0) {
        a.m_Fade = 0.0f;
        a.m_FadeFrom = 0.0f;
        a.m_FadeTo = 1.0f;
        a.m_FadeSeconds = a.m_Params.FadeInSeconds;
        a.m_FadeElapsed = 0.0f;
    } else {
        a.m_Fade = 1.0f;
        a.m_FadeSeconds = 0.0f;
    }
    // The voice starts at volume 0 and applyVolume() sets the real level just after, so a muted
    // sound or one fading in does not begin at full level.
    a.m_Voice = m_Backend->Play(clip, a.m_Params.Loop, a.m_Params.Time, 0.0f);
    if (a.m_Voice < 0) {
        logOnce("voice:" + loading.AssetName, "Can not play sound '" + loading.AssetName + "': no free voice.");
        // Play gave no voice, so there is nothing to stop. The reset clears the serial id set
        // above, which would otherwise keep the agent marked as playing.
        a = SoundAgent{};
        return;
    }
    applyVolume(*group, a);
}

void SoundComponent::applyVolume(SoundGroup& group, SoundAgent& a)
{
    if (!a.IsPlaying()) {
        return;
    }
    const bool mute = group.m_Mute || a.m_Params.MuteInSoundGroup;
    // The factors multiply: group 0.5, own volume 0.8 and fade 0.5 give 0.2. The clamp also covers
    // an own volume outside 0..1, which PlaySound does not limit.
    a.m_EffectiveVolume =
        mute ? 0.0f : std::clamp(group.m_Volume * a.m_Params.VolumeInSoundGroup * a.m_Fade, 0.0f, 1.0f);
    m_Backend->SetVolume(a.m_Voice, a.m_EffectiveVolume);
}

void SoundComponent::release(SoundAgent& a)
{
    if (a.m_Voice >= 0) {
        m_Backend->Stop(a.m_Voice);
    }
    a = SoundAgent{};
}

SoundAgent* SoundComponent::findAgent(int serialId)
{
    // Free agents carry serial id 0, so a search for 0 would return one of them.
    if (serialId == 0) {
        return nullptr;
    }
    for (auto& g : m_Groups) {
        for (auto& a : g->m_Agents) {
            if (a.m_SerialId == serialId) {
                return &a;
            }
        }
    }
    return nullptr;
}

const SoundAgent* SoundComponent::GetSoundAgent(int serialId) const
{
    return const_cast<SoundComponent*>(this)->findAgent(serialId);
}

std::vector<int> SoundComponent::GetAllLoadingSoundSerialIds() const
{
    std::vector<int> ids;
    for (const auto& [serial, l] : m_Loading) {
        ids.push_back(serial);
    }
    return ids;
}

bool SoundComponent::StopSound(int serialId, float fadeOutSeconds)
{
    // A sound still queued has no voice, so dropping the request is enough and the fade time does
    // not matter.
    if (m_Loading.erase(serialId) != 0) {
        return true;
    }
    SoundAgent* a = findAgent(serialId);
    if (!a) {
        return false;
    }
    // Fades stand still while a sound is paused, so a fade-out begun now would not end; a paused
    // sound is stopped at once instead.
    if (fadeOutSeconds <= 0 || a->m_Paused) {
        release(*a);
        return true;
    }
    // Starting from the current factor avoids a jump: a fade-in interrupted at 0.4 goes down from
    // 0.4, not from 1.
    a->m_FadeFrom = a->m_Fade;
    a->m_FadeTo = 0.0f;
    a->m_FadeSeconds = fadeOutSeconds;
    a->m_FadeElapsed = 0.0f;
    a->m_AfterFade = SoundAgent::AfterFade::Stop;
    return true;
}

void SoundComponent::StopAllLoadedSounds(float fadeOutSeconds)
{
    for (auto& g : m_Groups) {
        for (auto& a : g->m_Agents) {
            if (a.IsPlaying()) {
                StopSound(a.m_SerialId, fadeOutSeconds);
            }
        }
    }
}

void SoundComponent::StopAllLoadingSounds()
{
    m_Loading.clear();
}

bool SoundComponent::PauseSound(int serialId, float fadeOutSeconds)
{
    SoundAgent* a = findAgent(serialId);
    if (!a) {
        return false;
    }
    if (fadeOutSeconds <= 0) {
        a->m_Paused = true;
        a->m_AfterFade = SoundAgent::AfterFade::Nothing;
        m_Backend->Pause(a->m_Voice);
        return true;
    }
    // The voice plays on during the fade; Update pauses it once the factor has reached 0.
    a->m_FadeFrom = a->m_Fade;
    a->m_FadeTo = 0.0f;
    a->m_FadeSeconds = fadeOutSeconds;
    a->m_FadeElapsed = 0.0f;
    a->m_AfterFade = SoundAgent::AfterFade::Pause;
    return true;
}

bool SoundComponent::ResumeSound(int serialId, float fadeInSeconds)
{
    SoundAgent* a = findAgent(serialId);
    if (!a) {
        return false;
    }
    a->m_Paused = false;
    a->m_AfterFade = SoundAgent::AfterFade::Nothing;
    m_Backend->Resume(a->m_Voice);
    if (fadeInSeconds > 0) {
        a->m_FadeFrom = 0.0f;
        a->m_Fade = 0.0f;
        a->m_FadeTo = 1.0f;
        a->m_FadeSeconds = fadeInSeconds;
        a->m_FadeElapsed = 0.0f;
    } else {
        // A pause with a fade leaves the factor at 0, so without this the resumed sound would stay
        // silent.
        a->m_Fade = 1.0f;
        a->m_FadeSeconds = 0.0f;
    }
    // An agent has no link to its group, whose volume and mute applyVolume() needs, so the owner
    // is found by comparing addresses.
    for (auto& g : m_Groups) {
        for (auto& x : g->m_Agents) {
            if (&x == a) {
                applyVolume(*g, x);
            }
        }
    }
    return true;
}

void SoundComponent::Update()
{
    const float real = Time::unscaledDeltaTime();
    m_Backend->Update(real);

    // Clips asked for on an earlier frame load now.
    const int64_t frame = Time::frameCount();
    // The ids are collected first because erasing an entry inside a loop over the map would
    // invalidate the loop's iterator. The map is sorted by id, so earlier requests claim agents
    // first.
    std::vector<int> due;
    for (const auto& [serial, l] : m_Loading) {
        if (l.Frame < frame) {
            due.push_back(serial);
        }
    }
    for (int serial : due) {
        auto it = m_Loading.find(serial);
        Loading l = std::move(it->second);
        m_Loading.erase(it);
        start(serial, std::move(l));
    }

    for (auto& g : m_Groups) {
        for (auto& a : g->m_Agents) {
            if (!a.IsPlaying()) {
                continue;
            }
            // A paused agent is not asked, so a backend that reports paused voices as not playing
            // cannot cause it to be freed.
            if (!a.m_Paused && !m_Backend->IsPlaying(a.m_Voice)) {
                a = SoundAgent{}; // finished
                continue;
            }
            if (a.m_FadeSeconds > 0 && !a.m_Paused) {
                a.m_FadeElapsed += real;
                // Going from 1 to 0 over 2 seconds, 0.5 seconds elapsed give t = 0.25 and a factor
                // of 0.75. The clamp makes a long frame land on m_FadeTo instead of passing it.
                const float t = std::clamp(a.m_FadeElapsed / a.m_FadeSeconds, 0.0f, 1.0f);
                a.m_Fade = a.m_FadeFrom + (a.m_FadeTo - a.m_FadeFrom) * t;
                if (t >= 1.0f) {
                    a.m_FadeSeconds = 0.0f;
                    if (a.m_AfterFade == SoundAgent::AfterFade::Stop) {
                        release(a);
                        continue;
                    }
                    if (a.m_AfterFade == SoundAgent::AfterFade::Pause) {
                        a.m_Paused = true;
                        m_Backend->Pause(a.m_Voice);
                    }
                    a.m_AfterFade = SoundAgent::AfterFade::Nothing;
                }
                applyVolume(*g, a);
            }
        }
    }
}

void SoundComponent::OnDestroy()
{
    StopAllLoadingSounds();
    for (auto& g : m_Groups) {
        for (auto& a : g->m_Agents) {
            release(a);
        }
    }
    FrameworkComponent::OnDestroy();
}

} // namespace Platform::Framework
