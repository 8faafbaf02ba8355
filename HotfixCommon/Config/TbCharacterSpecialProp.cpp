// The weighted draw of talents without repetition.
#include "HotfixCommon/Config/TbCharacterSpecialProp.h"

namespace cfg {

std::optional<std::vector<TbCharacterSpecialProp::RecordPtr>>
TbCharacterSpecialProp::DrawSpecialProps(int32_t count, Platform::Core::IRandom& random) const
{
    if (count <= 0) {
        return std::nullopt;
    }
    std::vector<RecordPtr> drawn;
    std::vector<bool> taken(m_DataList.size(), false);
    float total = 0.0f;
    for (const auto& prop : m_DataList) {
        total += prop->Probability;
    }
    // Never more draws than talents: once every talent is taken there is nothing left to draw.
    const size_t draws = std::min(static_cast<size_t>(count), m_DataList.size());
    for (size_t d = 0; d < draws; ++d) {
        const float target = random.Range(0.0f, total);
        float running = 0.0f;
        size_t chosen = m_DataList.size();
        size_t lastFree = m_DataList.size();
        for (size_t i = 0; i < m_DataList.size(); ++i) {
            if (taken[i]) {
                continue;
            }
            lastFree = i;
            running += m_DataList[i]->Probability;
            if (running >= target) {
                chosen = i;
                break;
            }
        }
        // Rounding of the shrinking total can leave the draw just above every running sum; the
        // last free talent is then the one the draw fell on.
        if (chosen == m_DataList.size()) {
            chosen = lastFree;
        }
        taken[chosen] = true;
        drawn.push_back(m_DataList[chosen]);
        total -= m_DataList[chosen]->Probability;
    }
    return drawn;
}

} // namespace cfg
