// The saved forms of the table records that a game save holds: a forged item's description
// (inside an inventory stack) and a generated character's identity (inside a saved recruit).
// The records live with the tables, below the save's JSON conventions, so they are described from
// here, member by member in declaration order.
#pragma once

#include "HotfixCommon/Config/GameCharacter.h"
#include "HotfixCommon/Config/GameForgeJson.h"
#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixCommon/Config/GamePlaceRoad.h"
#include "HotfixFramework.Runtime/Json/SaveJson.h"

#include <optional>
#include <vector>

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

// Skills and SpecialProps are never stored: the before-save hook (OnToJsonStart) turns them into
// SkillIds and SpecialPropIds, and the owning recruit rebuilds them from those after reading.
template <> struct SaveRecord<cfg::GameCharacter>
{
    static constexpr const char* TypeName = "cfg.GameCharacter";
    static void Describe(SaveFields<cfg::GameCharacter>& f)
    {
        f.Field("Id", &cfg::GameCharacter::Id)
            .Field("Name", &cfg::GameCharacter::Name)
            .Field("InitialPlace", &cfg::GameCharacter::InitialPlace)
            .Property("InitSkills", fileList<&cfg::GameCharacter::InitSkills>,
                      setFileList<&cfg::GameCharacter::InitSkills>)
            .Property("InitSpecialProps", fileList<&cfg::GameCharacter::InitSpecialProps>,
                      setFileList<&cfg::GameCharacter::InitSpecialProps>)
            .Property("InitProperties", fileList<&cfg::GameCharacter::InitProperties>,
                      setFileList<&cfg::GameCharacter::InitProperties>)
            .Field("SkillIds", &cfg::GameCharacter::SkillIds)
            .Field("SpecialPropIds", &cfg::GameCharacter::SpecialPropIds);
    }

private:
    using List = std::vector<int32_t>;

    // The three file lists of a saved character are those of a generated one, which has none:
    // an empty list is left out like a null one, and a list left out reads back empty.
    template <List cfg::GameCharacter::*Member> static std::optional<List> fileList(const cfg::GameCharacter& c)
    {
        const List& list = c.*Member;
        return list.empty() ? std::nullopt : std::optional<List>(list);
    }
    template <List cfg::GameCharacter::*Member> static void setFileList(cfg::GameCharacter& c, std::optional<List> v)
    {
        c.*Member = v ? std::move(*v) : List();
    }
};

// A place as a saved team keeps it (the record whole, its file fields in order); the present
// characters are run-time state and are not stored.
template <> struct SaveRecord<cfg::GamePlace>
{
    static constexpr const char* TypeName = "cfg.GamePlace";
    static void Describe(SaveFields<cfg::GamePlace>& f)
    {
        f.Field("Id", &cfg::GamePlace::Id)
            .Field("PlaceType", &cfg::GamePlace::PlaceType)
            .Field("Name", &cfg::GamePlace::Name)
            .Field("Commands", &cfg::GamePlace::Commands)
            .Field("Description", &cfg::GamePlace::Description)
            .Field("Parent", &cfg::GamePlace::Parent);
    }
};

template <> struct SaveRecord<cfg::GamePlaceRoad>
{
    static constexpr const char* TypeName = "cfg.GamePlaceRoad";
    static void Describe(SaveFields<cfg::GamePlaceRoad>& f)
    {
        f.Field("fromId", &cfg::GamePlaceRoad::fromId)
            .Field("toId", &cfg::GamePlaceRoad::toId)
            .Field("length", &cfg::GamePlaceRoad::length);
    }
};

} // namespace HotfixFramework::Runtime::Json
