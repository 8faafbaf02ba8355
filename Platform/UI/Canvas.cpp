// Canvas, CanvasScaler and CanvasGroup.
#include "Platform/UI/Canvas.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/UI/UIRuntime.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

using namespace Platform::Engine;

// Only enabled canvases above count: one whose ancestors' canvases are all disabled is a root. So
// is one without an owner.
bool Canvas::isRootCanvas() const
{
    GameObject* owner = gameObjectPtr();
    if (owner == nullptr) {
        return true;
    }
    for (auto p = owner->parent(); p; p = p->parent()) {
        if (auto c = p->GetComponent<Canvas>(); c && c->enabled()) {
            return false;
        }
    }
    return true;
}

// Unlike isRootCanvas, the walk goes on to the top instead of stopping at the first hit, so the
// highest enabled canvas wins.
Canvas* Canvas::rootCanvas() const
{
    const Canvas* root = this;
    GameObject* owner = gameObjectPtr();
    if (owner != nullptr) {
        for (auto p = owner->parent(); p; p = p->parent()) {
            if (auto c = p->GetComponent<Canvas>(); c && c->enabled()) {
                root = c.get();
            }
        }
    }
    return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const
{
    const Canvas* root = rootCanvas();
    auto t = root->transform();
    // Reads only x, so it stands for the whole scale as long as the root is scaled evenly.
    return t ? t->localScale().x : 1.0f;
}

void Canvas::OnEnable()
{
    UIRuntime::Ensure().registerCanvas(this);
}

void Canvas::OnDisable()
{
    // Leaves the runtime alone when there is none, where OnEnable asks for one with Ensure.
    if (auto* runtime = UIRuntime::Current()) {
        runtime->unregisterCanvas(this);
    }
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const
{
    if (m_ReferenceResolution.x <= 0.0f || m_ReferenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float logW = std::log2(screenSize.x / m_ReferenceResolution.x);
    const float logH = std::log2(screenSize.y / m_ReferenceResolution.y);
    const float match = std::clamp(m_Match, 0.0f, 1.0f);
    // Blending logarithms makes opposite changes cancel: at match 0.5, twice the reference width
    // and half its height give 1 and -1, so the scale is 2^0 = 1.
    return std::exp2(logW + (logH - logW) * match);
}

CanvasGroup::CanvasGroup(const CanvasGroup& other)
    : Component(other), m_Alpha(other.m_Alpha), m_Interactable(other.m_Interactable),
      m_BlocksRaycasts(other.m_BlocksRaycasts), m_IgnoreParentGroups(other.m_IgnoreParentGroups)
{
    // The destructor subtracts every non-interactable group, so a copy must count itself or the
    // unsigned counter would fall too low.
    if (!m_Interactable) {
        ++s_NonInteractable;
    }
}

CanvasGroup::~CanvasGroup()
{
    if (!m_Interactable) {
        --s_NonInteractable;
    }
}

void CanvasGroup::SetInteractable(bool value)
{
    // Only a real change may touch the counter; setting false twice must count once.
    if (value != m_Interactable) {
        m_Interactable = value;
        if (value) {
            --s_NonInteractable;
        } else {
            ++s_NonInteractable;
        }
    }
}

void CanvasGroup::SetAlpha(float alpha)
{
    UIChanges::SetForDrawList(m_Alpha, std::clamp(alpha, 0.0f, 1.0f));
}

} // namespace Platform::UI
