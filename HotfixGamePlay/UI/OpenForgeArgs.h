// What a forge form is opened with: the forge type it passes on to "DoForge" (1 weapons, 6 armour,
// 31 medicine, 51 cooking).
#pragma once

#include "Platform/Core/RefObject.h"

#include <cstdint>

namespace HotfixGamePlay::UI {

class OpenForgeArgs : public Platform::Core::RefObject
{
public:
    OpenForgeArgs() = default;
    explicit OpenForgeArgs(int32_t forgeType) : ForgeType(forgeType) {}

    int32_t ForgeType = 0;
};

} // namespace HotfixGamePlay::UI
