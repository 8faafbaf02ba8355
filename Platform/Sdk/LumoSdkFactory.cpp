// The publisher SDK selection.
#include "Platform/Sdk/LumoSdkFactory.h"

#include "Platform/Sdk/LocalLumoAccountSdk.h"
#include "Platform/Sdk/LocalLumoAdSdk.h"

#include <stdexcept>

namespace Platform::Sdk {

namespace {

[[noreturn]] void unknown(const char* what, const std::string& kind)
{
    throw std::invalid_argument(std::string("publisher ") + what + " SDK '" + kind +
                                "' does not exist in this build (known: \"" + LumoSdkFactory::kLocal + "\")");
}

} // namespace

std::shared_ptr<ILumoAccountSdk> LumoSdkFactory::CreateAccountSdk(const std::string& kind)
{
    if (kind == kLocal) {
        return std::make_shared<LocalLumoAccountSdk>();
    }
    unknown("account", kind);
}

std::shared_ptr<ILumoAdSdk> LumoSdkFactory::CreateAdSdk(const std::string& kind)
{
    if (kind == kLocal) {
        return std::make_shared<LocalLumoAdSdk>();
    }
    unknown("ad", kind);
}

} // namespace Platform::Sdk
