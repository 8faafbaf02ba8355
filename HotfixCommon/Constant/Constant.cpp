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

namespace {

std::map<std::string, Constant::ProcedureInfo, std::less<>>& overrides()
{
    static std::map<std::string, Constant::ProcedureInfo, std::less<>> map;
    return map;
}

const Constant::ProcedureInfo* findInfo(std::string_view procedureName)
{
    if (auto it = overrides().find(procedureName); it != overrides().end()) {
        return &it->second;
    }
    auto it = Constant::Procedure::ProcedureInfos().find(procedureName);
    return it == Constant::Procedure::ProcedureInfos().end() ? nullptr : &it->second;
}

} // namespace

void Constant::Procedure::SetInfoOverride(const std::string& procedureName, std::optional<ProcedureInfo> info)
{
    overrides().erase(procedureName);
    if (info) {
        overrides().emplace(procedureName, std::move(*info));
    }
}

bool Constant::Procedure::IsJumpScene(std::string_view procedureName)
{
    const auto* info = findInfo(procedureName);
    return info != nullptr && info->IsJumpScene;
}

bool Constant::Procedure::IsCheckAsset(std::string_view procedureName)
{
    const auto* info = findInfo(procedureName);
    return info != nullptr && info->IsCheckAsset;
}

std::string Constant::Procedure::FindAssetGroup(std::string_view procedureName)
{
    const auto* info = findInfo(procedureName);
    return info == nullptr ? std::string() : info->GroupName;
}

std::string Constant::Procedure::FindSceneName(std::string_view procedureName)
{
    const auto* info = findInfo(procedureName);
    return info == nullptr ? std::string() : info->SceneName;
}

} // namespace HotfixCommon
