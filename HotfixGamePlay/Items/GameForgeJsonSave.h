// The saved form of a forged item's description inside a stack: {"ItemId", "TemplateId",
// "ItemEffect"}; ids of 0 are left out, the effect text is always written.
#pragma once

#include "HotfixCommon/Config/GameForgeJson.h"
#include "HotfixFramework.Runtime/Json/SaveJson.h"

namespace HotfixFramework::Runtime::Json {

template <> struct SaveRecord<cfg::GameForgeJson>
{
    static constexpr const char* TypeName = "cfg.GameForgeJson";
    static void Describe(SaveFields<cfg::GameForgeJson>& f)
    {
        f.Field("ItemId", &cfg::GameForgeJson::ItemId)
            .Field("TemplateId", &cfg::GameForgeJson::TemplateId)
            .Field("ItemEffect", &cfg::GameForgeJson::ItemEffect);
    }
};

} // namespace HotfixFramework::Runtime::Json
