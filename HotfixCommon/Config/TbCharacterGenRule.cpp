// The weighted draw of character generation rules.
#include "HotfixCommon/Config/TbCharacterGenRule.h"

namespace cfg {

TbCharacterGenRule::RecordPtr TbCharacterGenRule::DrawRule(const std::vector<RecordPtr>& candidates,
                                                           Platform::Core::IRandom& random)
{
    if (candidates.empty()) {
        return nullptr;
    }
    // Single precision throughout, as the weights are stored.
    float total = 0.0f;
    for (const auto& rule : candidates) {
        total += rule->Probability;
    }
    const float target = random.Range(0.0f, total);
    float running = 0.0f;
    for (const auto& rule : candidates) {
        running += rule->Probability;
        if (running > target) {
            return rule;
        }
    }
    return candidates.front();
}

} // namespace cfg
