// The resource version list's rules (names that stay inside their group's folder, bounded
// lengths) and the resource version record's reading.
#include "Main.Runtime/Procedure/ResourceUpdateComponent.h"
#include "Main.Runtime/Procedure/VersionInfo.h"

#include <gtest/gtest.h>

using Main::Runtime::VersionInfo;
using Main::Runtime::Procedure::ResourceUpdateComponent;

namespace {

std::string entry(const std::string& name, const std::string& length = "3", const std::string& hash = "7")
{
    return R"({"Name":")" + name + R"(","Length":)" + length + R"(,"HashCode":)" + hash + "}";
}

TEST(ResourceVersionList, ReadsPlainAndLocalListsAndRefusesNamesThatLeaveTheirFolder)
{
    auto plain = ResourceUpdateComponent::ParseList("[" + entry("BaseAssets/UI/A.prefab.json") + "]", "list");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].Name, "BaseAssets/UI/A.prefab.json");
    EXPECT_EQ(plain[0].Length, 3);
    EXPECT_EQ(plain[0].HashCode, 7);
    EXPECT_EQ(ResourceUpdateComponent::GroupOf(plain[0].Name), "BaseAssets");
    auto local = ResourceUpdateComponent::ParseList(
        R"({"InternalResourceVersion":3,"Files":[)" + entry("BaseAssets/b.txt", "0", "-5") + "]}", "local");
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0].HashCode, -5);

    const std::vector<std::pair<const char*, std::string>> refused = {
        {"traversal", entry("BaseAssets/../../evil")},
        {"absolute", entry("/etc/passwd")},
        {"no folder", entry("evil.txt")},
        {"empty segment", entry("BaseAssets//a.txt")},
        {"backslash", entry(R"(BaseAssets\\a.txt)")},
        {"dot segment", entry("BaseAssets/./a.txt")},
        {"overlong", entry("BaseAssets/" + std::string(600, 'a'))},
        {"negative length", entry("BaseAssets/a.txt", "-1")},
        {"huge length", entry("BaseAssets/a.txt", "99999999999999")},
        {"hash past 32 bits", entry("BaseAssets/a.txt", "1", "4294967296")},
        {"missing hash", R"({"Name":"BaseAssets/a.txt","Length":1})"},
        {"not an object", "17"},
    };
    for (const auto& [what, item] : refused) {
        SCOPED_TRACE(what);
        EXPECT_THROW(ResourceUpdateComponent::ParseList("[" + item + "]", "list"), std::runtime_error);
    }
    EXPECT_THROW(ResourceUpdateComponent::ParseList("{ broken", "list"), std::runtime_error);
}

TEST(ResourceVersionRecord, ReadsTheFieldsAndRefusesWrongTypes)
{
    std::string error;
    auto info = VersionInfo::Parse(
        R"({"ForceUpdateGame":true,"LatestGameVersion":"0.2","ApplicableGameVersion":3,"InternalResourceVersion":9,
            "GameUpdateUrl":"https://example.com/a","GameGatewayUrl":"","VersionListLength":10,
            "VersionListHashCode":-1,"VersionListZipLength":5,"VersionListZipHashCode":2})",
        error);
    ASSERT_TRUE(info) << error;
    EXPECT_TRUE(info->ForceUpdateGame);
    EXPECT_EQ(info->ApplicableGameVersion, 3);
    EXPECT_EQ(info->InternalResourceVersion, 9);
    EXPECT_EQ(info->GameUpdateUrl, "https://example.com/a");
    EXPECT_EQ(info->VersionListHashCode, -1);
    EXPECT_TRUE(VersionInfo::Parse("{}", error)) << "absent members keep their defaults";
    auto marked = VersionInfo::Parse("\xEF\xBB\xBF{\"ApplicableGameVersion\":2}", error);
    ASSERT_TRUE(marked) << error;
    EXPECT_EQ(marked->ApplicableGameVersion, 2);
    for (const char* bad : {"[]", "not json", R"({"ApplicableGameVersion":"3"})",
                            R"({"InternalResourceVersion":4294967296})", R"({"GameUpdateUrl":5})"}) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(VersionInfo::Parse(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
