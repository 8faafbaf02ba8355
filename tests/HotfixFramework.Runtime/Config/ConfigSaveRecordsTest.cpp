// The saved forms of a forged item's description and of a generated character: member names and
// order exactly as stored, zeros and nones left out, the runtime skill and talent lists never
// stored, the before-save hook filling the id lists, and reading back.
#include "HotfixFramework.Runtime/Config/ConfigSaveRecords.h"

#include "HotfixCommon/Config/GameItem.h"

#include <gtest/gtest.h>

using HotfixFramework::Runtime::Json::SaveJson;
using HotfixFramework::Runtime::Json::SaveJsonError;

namespace {

std::shared_ptr<cfg::GameSkill> skill(int32_t id)
{
    auto s = std::make_shared<cfg::GameSkill>();
    s->Id = id;
    return s;
}

std::shared_ptr<cfg::GameCharacterSpecialProp> talent(int32_t id)
{
    auto t = std::make_shared<cfg::GameCharacterSpecialProp>();
    t->Id = id;
    return t;
}

TEST(ConfigSaveRecordsTest, ForgeDescriptionMembersInOrderAndBack)
{
    cfg::GameForgeJson forged;
    forged.ItemId = 80000001;
    forged.TemplateId = 3001;
    forged.ItemEffect = "Attack(12)";
    EXPECT_EQ(SaveJson::ToJson(forged).dump(), R"j({"ItemId":80000001,"TemplateId":3001,"ItemEffect":"Attack(12)"})j");
    const auto read = SaveJson::Read<cfg::GameForgeJson>(SaveJson::Write(forged), "stack");
    EXPECT_EQ(read.ItemId, 80000001);
    EXPECT_EQ(read.TemplateId, 3001);
    EXPECT_EQ(read.ItemEffect, "Attack(12)");

    // Zeros are left out; the text is written even when empty.
    cfg::GameForgeJson empty;
    EXPECT_EQ(SaveJson::ToJson(empty).dump(), R"({"ItemEffect":""})");

    // What a forged item saves, and the template-less form of GameItem::ToJson.
    auto templateItem = std::make_shared<cfg::GameItem>();
    templateItem->Id = 3001;
    templateItem->IsTemplate = 1;
    templateItem->Effect = "RollAttack()";
    cfg::GameItem item(80000002, templateItem, [](const std::string&) { return std::string("Attack(7)"); });
    EXPECT_EQ(SaveJson::ToJson(*item.ForgeJson).dump(),
              R"j({"ItemId":80000002,"TemplateId":3001,"ItemEffect":"Attack(7)"})j");
    EXPECT_EQ(SaveJson::ToJson(*item.ToJson()).dump(), R"j({"ItemId":80000002,"ItemEffect":"Attack(7)"})j");

    // Held through a pointer, as an inventory stack holds it: none is left out of the stack.
    std::shared_ptr<cfg::GameForgeJson> none;
    EXPECT_TRUE(SaveJson::ToJson(none).is_null());
    EXPECT_THROW(SaveJson::Read<cfg::GameForgeJson>(R"({"ItemId":"x"})", "stack"), SaveJsonError);
}

TEST(ConfigSaveRecordsTest, AGeneratedCharacterWithoutSkillsIsWrittenWithoutIds)
{
    cfg::GameCharacter generated(900000001, "周震南");
    // Stale ids from an earlier save must not survive: the hook runs before every write.
    generated.SkillIds = std::vector<int32_t>{5};
    generated.SpecialPropIds = std::vector<int32_t>{6};
    EXPECT_EQ(SaveJson::ToJson(generated).dump(), R"({"Id":900000001,"Name":"周震南"})");
    EXPECT_FALSE(generated.SkillIds.has_value());

    const auto read = SaveJson::Read<cfg::GameCharacter>(SaveJson::Write(generated), "recruit");
    EXPECT_EQ(read.Id, 900000001);
    EXPECT_EQ(read.Name, "周震南");
    EXPECT_FALSE(read.SkillIds.has_value());
    EXPECT_FALSE(read.SpecialPropIds.has_value());
    // Reading leaves the lists to the owner's rebuild.
    EXPECT_FALSE(read.Skills.has_value());
    EXPECT_FALSE(read.SpecialProps.has_value());
}

TEST(ConfigSaveRecordsTest, SkillsAndTalentsAreStoredAsIdsInTheirOrder)
{
    cfg::GameCharacter generated(900000002, "司徒冰");
    generated.Skills = std::vector<std::shared_ptr<cfg::GameSkill>>{skill(1002), skill(1001)};
    generated.SpecialProps = std::vector<std::shared_ptr<cfg::GameCharacterSpecialProp>>{};
    const std::string text = SaveJson::ToJson(generated).dump();
    EXPECT_EQ(text, R"({"Id":900000002,"Name":"司徒冰","SkillIds":[1002,1001],"SpecialPropIds":[]})");

    const auto read = SaveJson::Read<cfg::GameCharacter>(text, "recruit");
    EXPECT_EQ(read.SkillIds, (std::vector<int32_t>{1002, 1001}));
    EXPECT_EQ(read.SpecialPropIds, std::vector<int32_t>{});
    EXPECT_FALSE(read.Skills.has_value());

    generated.SpecialProps->push_back(talent(3));
    EXPECT_EQ(SaveJson::ToJson(generated)["SpecialPropIds"].dump(), "[3]");
}

TEST(ConfigSaveRecordsTest, EveryStoredMemberInDeclarationOrder)
{
    cfg::GameCharacter full;
    full.Id = 12;
    full.Name = "";
    full.InitialPlace = 10104;
    full.InitSkills = {1};
    full.InitSpecialProps = {2, 3};
    full.InitProperties = {-4};
    full.Skills = std::vector<std::shared_ptr<cfg::GameSkill>>{skill(7)};
    full.SpecialProps = std::vector<std::shared_ptr<cfg::GameCharacterSpecialProp>>{talent(8)};
    const auto json = SaveJson::ToJson(full);
    EXPECT_EQ(json.dump(), R"({"Id":12,"Name":"","InitialPlace":10104,"InitSkills":[1],"InitSpecialProps":[2,3],)"
                           R"("InitProperties":[-4],"SkillIds":[7],"SpecialPropIds":[8]})");

    // Back in a list of characters, as a recruit store holds them.
    std::vector<std::shared_ptr<cfg::GameCharacter>> list{std::make_shared<cfg::GameCharacter>(full), nullptr};
    const auto back =
        SaveJson::Read<std::vector<std::shared_ptr<cfg::GameCharacter>>>(SaveJson::Write(list), "characters");
    ASSERT_EQ(back.size(), 2u);
    ASSERT_NE(back[0], nullptr);
    EXPECT_EQ(back[1], nullptr);
    EXPECT_EQ(back[0]->Id, 12);
    EXPECT_EQ(back[0]->InitialPlace, 10104);
    EXPECT_EQ(back[0]->InitSkills, std::vector<int32_t>{1});
    EXPECT_EQ(back[0]->InitSpecialProps, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(back[0]->InitProperties, std::vector<int32_t>{-4});
    EXPECT_EQ(back[0]->SkillIds, std::vector<int32_t>{7});
    EXPECT_EQ(back[0]->SpecialPropIds, std::vector<int32_t>{8});
    EXPECT_FALSE(back[0]->Skills.has_value());

    // Members that are not stored are not read either; a wrong kind names its place.
    const auto ignored = SaveJson::Read<cfg::GameCharacter>(R"({"Id":3,"Skills":[{"Id":1}],"Unknown":1})", "c");
    EXPECT_EQ(ignored.Id, 3);
    EXPECT_FALSE(ignored.Skills.has_value());
    try {
        SaveJson::Read<cfg::GameCharacter>(R"({"Id":3,"SkillIds":[1,"2"]})", "GameSave.Save_1.Recruit");
        FAIL() << "a text in SkillIds was accepted";
    } catch (const SaveJsonError& e) {
        EXPECT_NE(std::string(e.what()).find("GameSave.Save_1.Recruit.SkillIds[1]"), std::string::npos) << e.what();
    }
}

} // namespace
