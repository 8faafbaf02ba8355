// TweenRunner: the per-frame stepping of tweens.
#include "Platform/Tween/TweenRunner.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Time.h"

namespace Platform::Tween {

using namespace Platform::Engine;

namespace {
// Keeps one runner component on an object that survives scene loads and steps its tweens once per
// frame. The weak reference tells whether the raw runner pointer may still be used, so both are
// set together in Ensure. New tweens go to a second list while stepping is under way, and Update
// merges it once the loop is over.
std::weak_ptr<GameObject> g_Object;
TweenRunner* g_Runner = nullptr;
} // namespace

TweenRunner& TweenRunner::Ensure()
{
    if (g_Runner != nullptr && IsAlive(g_Object)) {
        return *g_Runner;
    }
    auto object = GameObject::Create("[Tween]");
    GameObject::DontDestroyOnLoad(object);
    auto runner = object->AddComponent<TweenRunner>();
    g_Object = object;
    g_Runner = runner.get();
    return *runner;
}

TweenRunner* TweenRunner::Current()
{
    return IsAlive(g_Object) ? g_Runner : nullptr;
}

void TweenRunner::Add(std::shared_ptr<Tweener> tween)
{
    // Tweens made while others step start with the next frame.
    (m_Stepping ? m_Added : m_Tweens).push_back(std::move(tween));
}

std::vector<std::shared_ptr<Tweener>> TweenRunner::tweens() const
{
    // Includes the tweens waiting to be merged, so Kill also finds one started earlier in the same
    // step.
    std::vector<std::shared_ptr<Tweener>> all(m_Tweens);
    all.insert(all.end(), m_Added.begin(), m_Added.end());
    return all;
}

void TweenRunner::Update()
{
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    m_Stepping = true;
    // By index: a tween's callback may kill others (they are then skipped and dropped).
    for (size_t i = 0; i < m_Tweens.size(); ++i) {
        m_Tweens[i]->Step(scaled, unscaled);
    }
    m_Stepping = false;
    // Removal waits until the loop is done, as erasing inside it would shift the indexes.
    std::erase_if(m_Tweens, [](const std::shared_ptr<Tweener>& t) { return !t->IsActive(); });
    for (auto& t : m_Added) {
        // A tween killed before its first step never joins the main list.
        if (t->IsActive()) {
            m_Tweens.push_back(std::move(t));
        }
    }
    m_Added.clear();
}

void TweenRunner::OnDestroy()
{
    std::vector<std::shared_ptr<Tweener>> all;
    // Emptied before the kills, whose callbacks may add tweens and would otherwise change the list
    // being walked.
    all.swap(m_Tweens);
    all.insert(all.end(), m_Added.begin(), m_Added.end());
    m_Added.clear();
    for (auto& t : all) {
        t->Kill(false);
    }
    // A newer runner may already be registered; its pointer must stay.
    if (g_Runner == this) {
        g_Runner = nullptr;
    }
}

} // namespace Platform::Tween
