// Form animation states.
#include "HotfixFramework.Runtime/UI/UIAnimator.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/Tween/Tween.h"

namespace HotfixFramework::Runtime {

// Holds named scale targets read from a template and tweens the object's transform to the one
// asked for. ReadProperties fills the list and Play searches it in order, so the states must be
// set before a Play can move anything, and of two entries with the same name the first wins.
void UIAnimator::Play(const std::string& stateName)
{
    m_Current = stateName;
    for (const auto& state : m_States) {
        if (state.Name == stateName) {
            if (auto t = transform()) {
                // Ends a tween already on this transform first, so that two do not drive its scale
                // at once.
                Platform::Tween::Tween::Kill(t);
                Platform::Tween::Tween::DOScale(t, state.Scale, state.Duration);
            }
            return;
        }
    }
}

void UIAnimator::ReadProperties(UIAnimator& animator, const nlohmann::json& properties)
{
    using Platform::Framework::TemplateError;
    if (!properties.is_object() || !properties.contains("states")) {
        return;
    }
    const auto& list = properties["states"];
    if (!list.is_array()) {
        throw TemplateError("property 'states' must be a list");
    }
    std::vector<State> states;
    for (const auto& e : list) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
            throw TemplateError("every entry of 'states' needs a \"name\"");
        }
        // An entry with only a name gets scale 1 and duration 0.
        states.push_back({e["name"].get<std::string>(), e.value("scale", 1.0f), e.value("duration", 0.0f)});
    }
    // The list is replaced only after every entry has passed, so a bad entry leaves the earlier
    // states as they were.
    animator.SetStates(std::move(states));
}

} // namespace HotfixFramework::Runtime
