// The commission form's argument: a city's escort commissions and the team that would take one.
#pragma once

#include "HotfixGamePlay/Escort/DartStore.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Core/RefObject.h"

#include <memory>

namespace HotfixGamePlay::UI {

class OpenDartStoreParam : public Platform::Core::RefObject
{
public:
    std::shared_ptr<Escort::DartStore> Store;
    std::shared_ptr<Recruit::RecruitTeam> Team;
};

} // namespace HotfixGamePlay::UI
