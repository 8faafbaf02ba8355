// The procedure table.
#include "HotfixCommon/Constant/Constant.h"

namespace HotfixCommon {

const std::map<std::string, Constant::ProcedureInfo, std::less<>>& Constant::Procedure::ProcedureInfos()
{
    static const auto infos = [] {
        std::map<std::string, ProcedureInfo, std::less<>> map;
        for (const char* name : {ProcedureMainMenu, ProcedureNewGame, ProcedureLoadGame}) {
            map.emplace(name, ProcedureInfo(name, false, false, "BaseAssets", ""));
        }
        return map;
    }();
    return infos;
}

bool Constant::Procedure::IsJumpScene(std::string_view procedureName)
{
    auto it = ProcedureInfos().find(procedureName);
    return it != ProcedureInfos().end() && it->second.IsJumpScene;
}

bool Constant::Procedure::IsCheckAsset(std::string_view procedureName)
{
    auto it = ProcedureInfos().find(procedureName);
    return it != ProcedureInfos().end() && it->second.IsCheckAsset;
}

std::string Constant::Procedure::FindAssetGroup(std::string_view procedureName)
{
    auto it = ProcedureInfos().find(procedureName);
    return it == ProcedureInfos().end() ? std::string() : it->second.GroupName;
}

std::string Constant::Procedure::FindSceneName(std::string_view procedureName)
{
    auto it = ProcedureInfos().find(procedureName);
    return it == ProcedureInfos().end() ? std::string() : it->second.SceneName;
}

} // namespace HotfixCommon
