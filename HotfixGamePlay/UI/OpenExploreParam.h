// The exploration form's argument: the team that explores and the offers it may take.
#pragma once

#include "HotfixCommon/Config/GameExploreRule.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Core/RefObject.h"

#include <memory>
#include <vector>

namespace HotfixGamePlay::UI {

class OpenExploreParam : public Platform::Core::RefObject
{
public:
    std::shared_ptr<Recruit::RecruitTeam> team;
    std::vector<std::shared_ptr<cfg::GameExploreRule>> explores;
};

} // namespace HotfixGamePlay::UI
