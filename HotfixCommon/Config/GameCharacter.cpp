// The hand-written parts of GameCharacter: generated characters and the JSON hook.
#include "HotfixCommon/Config/GameCharacter.h"

namespace cfg {

GameCharacter::GameCharacter(int32_t id, std::string name)
{
    Id = id;
    Name = std::move(name);
}

namespace {

template <class T> std::optional<std::vector<int32_t>> idsOf(const std::optional<std::vector<std::shared_ptr<T>>>& list)
{
    if (!list) {
        return std::nullopt;
    }
    std::vector<int32_t> ids;
    ids.reserve(list->size());
    for (const auto& record : *list) {
        ids.push_back(record ? record->Id : 0);
    }
    return ids;
}

} // namespace

void GameCharacter::OnToJsonStart()
{
    SkillIds = idsOf(Skills);
    SpecialPropIds = idsOf(SpecialProps);
}

} // namespace cfg
