// Exploration type labels and the offer-level draw.
#include "HotfixCommon/Config/TbExploreRule.h"

namespace cfg {

// Gives labels for exploration types and turns a random number into an offer level from 1 to 5.
// DrawExploreLevel draws the number, and ExploreLevelFor walks the weights to find its level.
const std::map<int32_t, std::string>& TbExploreRule::ExploreTypeNameDic()
{
    static const std::map<int32_t, std::string> dic = {
        {1, "剿匪"}, {2, "交易"}, {3, "资源"}, {4, "刺杀"}, {5, "营救"}, {6, "娱乐"}, {7, "事件"},
    };
    return dic;
}

std::string TbExploreRule::ExploreTypeName(int32_t exploreType)
{
    const auto it = ExploreTypeNameDic().find(exploreType);
    return it == ExploreTypeNameDic().end() ? std::string() : it->second;
}

const std::vector<float>& TbExploreRule::ExploreLevelProbability()
{
    static const std::vector<float> weights = {0.5f, 0.3f, 0.16f, 0.03f, 0.01f};
    return weights;
}

int32_t TbExploreRule::ExploreLevelFor(float t)
{
    const auto& weights = ExploreLevelProbability();
    // The running sums are single precision on purpose: 0.5, 0.8, 0.96, 0.99 and exactly 1.0.
    float running = 0.0f;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // For t = 0.85 the sums 0.5 and 0.8 are too small and 0.96 is not, giving level 3; t = 0.5
        // is not below 0.5 and gives level 2.
        if (t < running) {
            return static_cast<int32_t>(i) + 1;
        }
    }
    // Reached when t is 1.0 or more.
    return 1;
}

int32_t TbExploreRule::DrawExploreLevel(Platform::Core::IRandom& random)
{
    return ExploreLevelFor(random.Range(0.0f, 1.0f));
}

} // namespace cfg
