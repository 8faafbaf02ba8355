// Graphic: colour, tint fade and hit testing shared by every drawn UI element.
#include "Platform/UI/Graphic.h"

#include "Platform/Engine/GameObject.h"

#include <algorithm>

namespace Platform::UI {

using namespace Platform::Engine;

Rect WorldRectOf(const RectTransform& rect)
{
    const auto corners = rect.GetWorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect UIDrawContext::ScreenRect(const RectTransform& rect) const
{
    const Rect w = WorldRectOf(rect);
    return Rect{w.x, ScreenHeight - w.yMax(), w.width, w.height};
}

RectTransform* Graphic::rectTransform() const
{
    GameObject* owner = gameObjectPtr();
    return owner != nullptr ? dynamic_cast<RectTransform*>(owner->transform().get()) : nullptr;
}

void Graphic::CrossFadeColor(Color target, float duration)
{
    if (duration <= 0.0f) {
        m_Tint = m_TintFrom = m_TintTarget = target;
        m_TintDuration = m_TintElapsed = 0.0f;
        return;
    }
    m_TintFrom = m_Tint;
    m_TintTarget = target;
    m_TintDuration = duration;
    m_TintElapsed = 0.0f;
}

void Graphic::StepTint(float unscaledDeltaSeconds)
{
    if (m_TintDuration <= 0.0f) {
        return;
    }
    m_TintElapsed += unscaledDeltaSeconds;
    if (m_TintElapsed >= m_TintDuration) {
        m_Tint = m_TintTarget;
        m_TintDuration = 0.0f;
        return;
    }
    m_Tint = Color::Lerp(m_TintFrom, m_TintTarget, m_TintElapsed / m_TintDuration);
}

Color Graphic::DrawColor(float alpha) const
{
    Color c = m_Color * m_Tint;
    c.a *= alpha;
    return c;
}

void Graphic::Draw(UIDrawContext&)
{
}

bool Graphic::HitTest(Vector2 screenPoint) const
{
    const RectTransform* rt = rectTransform();
    return rt != nullptr && WorldRectOf(*rt).Contains(screenPoint);
}

} // namespace Platform::UI
