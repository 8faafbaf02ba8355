// Picks the publisher SDK by the installation's setting. Only the local stand-ins exist on Linux;
// a name that no SDK has is refused with the name and the known ones.
#pragma once

#include "Platform/Sdk/LumoAccountSdk.h"
#include "Platform/Sdk/LumoAdSdk.h"

#include <memory>
#include <string>

namespace Platform::Sdk {

class LumoSdkFactory
{
public:
    static constexpr const char* kLocal = "local";

    // std::invalid_argument for an unknown kind.
    static std::shared_ptr<ILumoAccountSdk> CreateAccountSdk(const std::string& kind);
    static std::shared_ptr<ILumoAdSdk> CreateAdSdk(const std::string& kind);
};

} // namespace Platform::Sdk
