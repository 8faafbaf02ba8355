// The 22 tables as the game's data defines them, written out by hand and independent of the
// schema the records are generated from: class, record, file, type id, key, fields with their
// kinds in file order, load group and position. Each row also knows how to build its generated
// table from bytes and where the container keeps it, so tests can hold the generated code to
// this list.
#pragma once

#include "HotfixCommon/Config/ConfigByteWriter.h"
#include "HotfixCommon/Config/Tables.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace cfg::test {

enum class Kind
{
    Int,
    Float,
    String,
    IntList,
};

struct Field
{
    const char* Name;
    Kind FieldKind;
    // The ToString label when it is not the name with a lower-case first letter.
    const char* Label = nullptr;
};

// What a generated table made of a file.
struct Built
{
    std::vector<std::string> Texts; // each record's ToString, in file order
    std::vector<int32_t> TypeIds;   // each record's GetTypeId()
    int32_t DeclaredTypeId = 0;     // the record class's __ID__
    std::string FileName;           // the table class's FileName
    bool EveryKeyFindsItsRecord = false;
};

struct Layout
{
    const char* Table;
    const char* Record;
    const char* File;
    int32_t TypeId;
    const char* Group; // "basic" or "game"
    int Position;      // 1-based place of the request within its group
    std::vector<Field> Fields;
    Built (*Build)(ConfigByteBuffer& buffer);
    // The ToString of every record of the container's table, none when the property is empty.
    std::vector<std::string> (*Held)(const Tables& tables);
};

template <class TTable> Built buildTable(ConfigByteBuffer& buffer)
{
    TTable table(buffer);
    Built built;
    built.DeclaredTypeId = TTable::Record::__ID__;
    built.FileName = TTable::FileName;
    built.EveryKeyFindsItsRecord = true;
    for (const auto& record : table.DataList()) {
        built.Texts.push_back(record->ToString());
        built.TypeIds.push_back(record->GetTypeId());
        if constexpr (std::is_same_v<typename TTable::Key, std::string>) {
            built.EveryKeyFindsItsRecord = built.EveryKeyFindsItsRecord && table.GetOrDefault(record->Key) == record;
        } else {
            built.EveryKeyFindsItsRecord = built.EveryKeyFindsItsRecord && table.GetOrDefault(record->Id) == record;
        }
    }
    return built;
}

template <class TTable, std::shared_ptr<TTable> Tables::*Member>
std::vector<std::string> heldTable(const Tables& tables)
{
    std::vector<std::string> texts;
    if (const auto& table = tables.*Member) {
        for (const auto& record : table->DataList()) {
            texts.push_back(record->ToString());
        }
    }
    return texts;
}

// Binds a row to its generated table class, record class and container property; the record
// class is checked here, at compile time.
template <class TTable, class TRecord, std::shared_ptr<TTable> Tables::*Member>
Layout layout(const char* table, const char* record, const char* file, int32_t typeId, const char* group, int position,
              std::vector<Field> fields)
{
    static_assert(std::is_same_v<typename TTable::Record, TRecord>, "the table holds another record type");
    return Layout{table,
                  record,
                  file,
                  typeId,
                  group,
                  position,
                  std::move(fields),
                  &buildTable<TTable>,
                  &heldTable<TTable, Member>};
}

// In the container's declaration order.
inline const std::vector<Layout>& Layouts()
{
    constexpr Kind I = Kind::Int, F = Kind::Float, S = Kind::String, L = Kind::IntList;
    // One table a row, as the game's data lists them.
    // clang-format off
    static const std::vector<Layout> layouts = {
        layout<TbSoundConfig, SoundConfig, &Tables::TbSoundConfig>(
            "TbSoundConfig", "SoundConfig", "tbsoundconfig", -1164338927, "basic", 1,
            {{"Id", I}, {"GroupName", S}, {"SoundName", S}, {"Listeners", I}, {"SoundPriority", I},
             {"SoundVolume", F}, {"Loop", I}, {"SpatialBlend", I}, {"Distance", F}}),
        layout<TbTexts, Text, &Tables::TbTexts>("TbTexts", "Text", "tbtexts", 2603341, "basic", 2,
                                                {{"Key", S}, {"En", S}}),
        layout<TbItem, GameItem, &Tables::TbItem>(
            "TbItem", "GameItem", "tbitem", -1704831419, "game", 1,
            {{"Id", I}, {"ItemType", I}, {"ItemSubType", I}, {"DamageType", I}, {"QualityLevel", I},
             {"IsTemplate", I}, {"Name", S}, {"Description", S}, {"Wealth", F}, {"StackCount", I}, {"Effect", S},
             {"EffectDescription", S}}),
        layout<TbEvent, GameEvent, &Tables::TbEvent>(
            "TbEvent", "GameEvent", "tbevent", -1313800792, "game", 2,
            {{"Id", I}, {"EventType", I}, {"Name", S}, {"Unique", I}, {"Description", S}, {"Effect", S},
             {"BranchExpression", S, "BranchExpression"}, {"Branch", L, "Branch"}, {"Exclude", S, "Exclude"},
             {"Include", S, "Include"}}),
        layout<TbCharacter, GameCharacter, &Tables::TbCharacter>(
            "TbCharacter", "GameCharacter", "tbcharacter", -1414656201, "game", 3,
            {{"Id", I}, {"Name", S}, {"InitialPlace", I}, {"InitSkills", L}, {"InitSpecialProps", L},
             {"InitProperties", L}}),
        layout<TbQuest, GameQuest, &Tables::TbQuest>(
            "TbQuest", "GameQuest", "tbquest", -1302748176, "game", 4,
            {{"Id", I}, {"QuestType", I}, {"Name", S}, {"Description", S}, {"RequirementDesc", S}, {"AwardDesc", S},
             {"CompleteExpression", S}}),
        layout<TbPlace, GamePlace, &Tables::TbPlace>(
            "TbPlace", "GamePlace", "tbplace", -1303944171, "game", 5,
            {{"Id", I}, {"PlaceType", I}, {"Name", S}, {"Commands", L, "Commands"}, {"Description", S},
             {"Parent", I}}),
        layout<TbCommand, GameCommand, &Tables::TbCommand>(
            "TbCommand", "GameCommand", "tbcommand", -1810243879, "game", 6,
            {{"Id", I}, {"Name", S}, {"IsGlobal", I}, {"Description", S}, {"Expression", S}, {"Condition", S}}),
        layout<TbItemGenRule, GameItemGenRule, &Tables::TbItemGenRule>(
            "TbItemGenRule", "GameItemGenRule", "tbitemgenrule", 1451953255, "game", 7,
            {{"Id", I}, {"ItemId", I}, {"RefreshMinCount", I}, {"RefreshMaxCount", I}, {"RefreshCondition", S},
             {"Price", I}, {"Probability", F}}),
        layout<TbShopRule, GameShopRule, &Tables::TbShopRule>(
            "TbShopRule", "GameShopRule", "tbshoprule", -25793212, "game", 8,
            {{"Id", I}, {"Name", S}, {"Currency", I}, {"Items", L}, {"Condition", S}, {"RefreshInterval", I}}),
        layout<TbTalkRule, GameTalkRule, &Tables::TbTalkRule>("TbTalkRule", "GameTalkRule", "tbtalkrule",
                                                              -291046406, "game", 9,
                                                              {{"Id", I}, {"Event", L}, {"Condition", S}}),
        layout<TbCharacterGenRule, GameCharacterGenRule, &Tables::TbCharacterGenRule>(
            "TbCharacterGenRule", "GameCharacterGenRule", "tbcharactergenrule", 1442627381, "game", 10,
            {{"Id", I}, {"Probability", F}, {"Condision", S}, {"SpecialPropCount", I}, {"Equips", L}, {"Skills", L},
             {"MinPropertyCount", I}, {"MaxPropertyCount", I}, {"MinSalary", I}, {"MaxSalary", I}}),
        layout<TbCharacterSpecialProp, GameCharacterSpecialProp, &Tables::TbCharacterSpecialProp>(
            "TbCharacterSpecialProp", "GameCharacterSpecialProp", "tbcharacterspecialprop", 450171909, "game", 11,
            {{"Id", I}, {"Name", S}, {"EffectDescription", S}, {"Effect", S}, {"Probability", F}}),
        layout<TbPlacePurchaseRule, GamePlacePurchaseRule, &Tables::TbPlacePurchaseRule>(
            "TbPlacePurchaseRule", "GamePlacePurchaseRule", "tbplacepurchaserule", -621811630, "game", 12,
            {{"Id", I}, {"PlaceId", I}, {"RequiredItem", L}, {"RequiredItemCount", L}, {"Condition", S},
             {"Level", I}, {"LevelName", S}, {"Income", I}, {"IndustryType", I}, {"Description", S}}),
        layout<TbExploreRule, GameExploreRule, &Tables::TbExploreRule>(
            "TbExploreRule", "GameExploreRule", "tbexplorerule", 618073277, "game", 13,
            {{"Id", I}, {"EventId", I}, {"ChallengeLevel", I}, {"RequiredCharacterType", L}, {"ExploreType", I},
             {"ProbabilityLevel", I}, {"Description", S}}),
        layout<TbEventTimeTrigger, GameEventTimeTrigger, &Tables::TbEventTimeTrigger>(
            "TbEventTimeTrigger", "GameEventTimeTrigger", "tbeventtimetrigger", 1266899811, "game", 14,
            {{"Id", I}, {"Month", I}, {"Event", I}, {"Probability", F}, {"ContinusCheck", I}}),
        layout<TbGameSkill, GameSkill, &Tables::TbGameSkill>(
            "TbGameSkill", "GameSkill", "tbgameskill", -1301195425, "game", 15,
            {{"Id", I}, {"SkillType", I}, {"Name", S}, {"Cost", S}, {"DamageType", I}, {"QualityLevel", I},
             {"EffectDescription", S}, {"Effect", S}, {"MinAttack", I}, {"MaxAttack", I}, {"Level", I},
             {"NextLevelId", I}}),
        layout<TbBattleRule, GameBattleRule, &Tables::TbBattleRule>(
            "TbBattleRule", "GameBattleRule", "tbbattlerule", -96440954, "game", 16,
            {{"Id", I}, {"Enemies", L}, {"EnemyGenRule", L}, {"ChallengeLevel", I}, {"Reward", S},
             {"Punishment", S}}),
        layout<TbForgeRule, GameForgeRule, &Tables::TbForgeRule>(
            "TbForgeRule", "GameForgeRule", "tbforgerule", -1336353007, "game", 17,
            {{"Id", I}, {"ForgeType", I}, {"RequiredSubItemType", L}, {"RequiredItemId", L},
             {"RequiredItemCount", L}, {"TemplateItemId", I}, {"OutputCount", I}, {"Probability", F}}),
        layout<TbDartRule, GameDartRule, &Tables::TbDartRule>(
            "TbDartRule", "GameDartRule", "tbdartrule", 2068845901, "game", 18,
            {{"Id", I}, {"DartType", I}, {"Description", S}, {"PreciousLevel", I}, {"MaxDartTime", I},
             {"MinRoad", I}, {"MaxRoad", I}, {"MinValue", I}, {"MaxValue", I}, {"DartItem", L}, {"DartCount", L},
             {"RewardItem", L}, {"RewardCount", L}, {"ProbabilityLevel", I}}),
        layout<TbPlaceChallenge, GamePlaceChallenge, &Tables::TbPlaceChallenge>(
            "TbPlaceChallenge", "GamePlaceChallenge", "tbplacechallenge", 1927020494, "game", 19,
            {{"Id", I}, {"BattleId", L}, {"PlaceId", I}, {"Level", I}, {"FirstAward", S}, {"Award", S}}),
        layout<TbEventPlaceTrigger, GameEventPlaceTrigger, &Tables::TbEventPlaceTrigger>(
            "TbEventPlaceTrigger", "GameEventPlaceTrigger", "tbeventplacetrigger", -347716487, "game", 20,
            {{"Id", I}, {"PlaceId", I}, {"Event", I}, {"Probability", F}}),
    };
    // clang-format on
    return layouts;
}

// A file of `records` records whose every field holds a value that names its record and field,
// so that a field read into the wrong place or in the wrong order shows in the text form. Keys
// are 100 + r (ints) or "key" + r (texts).
inline std::vector<uint8_t> LayoutFile(const Layout& layout, int records)
{
    ConfigByteWriter writer;
    writer.WriteSize(records);
    for (int r = 0; r < records; ++r) {
        for (size_t f = 0; f < layout.Fields.size(); ++f) {
            const int32_t n = static_cast<int32_t>(f);
            switch (layout.Fields[f].FieldKind) {
            case Kind::Int:
                // Every second record negative: the five-byte form in every int field.
                writer.WriteInt(f == 0 ? 100 + r : (r % 2 == 0 ? 1 : -1) * (n * 100 + 7 + r));
                break;
            case Kind::Float:
                writer.WriteFloat(static_cast<float>(n) + 0.5f + static_cast<float>(r));
                break;
            case Kind::String:
                writer.WriteString(f == 0 ? "key" + std::to_string(r)
                                          : "r" + std::to_string(r) + "f" + std::to_string(n) + "中");
                break;
            case Kind::IntList:
                writer.WriteIntList({n, r, 300});
                break;
            }
        }
    }
    return writer.TakeBytes();
}

// The text form each record of LayoutFile must have, built from the hand-written field list.
inline std::vector<std::string> LayoutTexts(const Layout& layout, int records)
{
    std::vector<std::string> texts;
    for (int r = 0; r < records; ++r) {
        std::string text = "{ ";
        for (size_t f = 0; f < layout.Fields.size(); ++f) {
            const Field& field = layout.Fields[f];
            const int32_t n = static_cast<int32_t>(f);
            std::string label = field.Label ? field.Label : field.Name;
            if (!field.Label) {
                label[0] = static_cast<char>(label[0] - 'A' + 'a');
            }
            text += label + ":";
            switch (field.FieldKind) {
            case Kind::Int:
                text += std::to_string(f == 0 ? 100 + r : (r % 2 == 0 ? 1 : -1) * (n * 100 + 7 + r));
                break;
            case Kind::Float:
                text += std::to_string(n + r) + ".5";
                break;
            case Kind::String:
                text += f == 0 ? "key" + std::to_string(r) : "r" + std::to_string(r) + "f" + std::to_string(n) + "中";
                break;
            case Kind::IntList:
                text += "[" + std::to_string(n) + "," + std::to_string(r) + ",300]";
                break;
            }
            text += ",";
        }
        texts.push_back(text + "}");
    }
    return texts;
}

} // namespace cfg::test
