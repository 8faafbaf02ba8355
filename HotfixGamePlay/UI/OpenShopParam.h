// The buy and sell forms' argument when a command asks for more than the bare shop: the one team
// that trades (or the agency's knapsack), and whether the clock stands still while the form is open.
#pragma once

#include "HotfixGamePlay/Items/ShopStore.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Core/RefObject.h"

#include <memory>

namespace HotfixGamePlay::UI {

class OpenShopParam : public Platform::Core::RefObject
{
public:
    std::shared_ptr<Items::ShopStore> Store;
    // The one team whose inventory trades; none with UseInventory.
    std::shared_ptr<Recruit::RecruitTeam> Team;
    // Stop the game clock while the form is open.
    bool PauseTime = false;
    // Trade with the agency's knapsack, without the team chooser.
    bool UseInventory = false;
};

} // namespace HotfixGamePlay::UI
