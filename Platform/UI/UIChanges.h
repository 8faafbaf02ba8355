// UIChanges: counts of changes to the UI's own properties, so the UI runtime can keep its layout
// and its draw list from one frame to the next and redo them only after something they read
// changed. Changes to the hierarchy and to transforms are counted by the engine
// (Engine::hierarchyVersion, Transform::layoutVersion); these count the rest: what a layout pass
// reads (a label's text and font size, a layout element's sizes, a group's spacing, ...) and what
// the draw list holds (a canvas's sorting, a canvas group's alpha and hit blocking).
#pragma once

#include <cstdint>

namespace Platform::UI {

class UIChanges
{
public:
    static void MarkLayout() { ++s_Layout; }
    static void MarkDrawList() { ++s_DrawList; }
    // They only grow. Main thread only, like the rest of the UI.
    static uint64_t layoutVersion() { return s_Layout; }
    static uint64_t drawListVersion() { return s_DrawList; }
    // Sets a property the draw list holds, marking it when the value differs.
    template <typename T> static void SetForDrawList(T& field, T value)
    {
        if (!(field == value)) {
            field = value;
            MarkDrawList();
        }
    }

private:
    static inline uint64_t s_Layout = 0;
    static inline uint64_t s_DrawList = 0;
};

// A layout input that keeps the look of a plain field (`element->preferredHeight = 30`): assigning
// a different value marks the layout for a pass. Reads convert to the value.
template <typename T> class LayoutValue
{
public:
    constexpr LayoutValue() = default;
    constexpr LayoutValue(T value) : m_Value(value) {}
    LayoutValue(const LayoutValue&) = default;
    LayoutValue& operator=(const LayoutValue& other) { return *this = other.m_Value; }
    LayoutValue& operator=(T value)
    {
        if (!(value == m_Value)) {
            m_Value = value;
            UIChanges::MarkLayout();
        }
        return *this;
    }
    constexpr operator T() const { return m_Value; }
    constexpr T get() const { return m_Value; }

private:
    T m_Value{};
};

} // namespace Platform::UI
