// The publisher login and anti-addiction check over the local stand-in: each result code, the
// log-out codes, a declined login, the first answer winning, a silent SDK timing out, the current
// account's id, the SDK selection and the gift-code host setting.
#include "SdkTestSupport.h"

#include "HotfixFramework.Runtime/Assembly.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Sdk/AppleAuthService.h"
#include "HotfixFramework.Runtime/Sdk/GameAuthComponent.h"
#include "HotfixFramework.Runtime/Sdk/LumoAdService.h"
#include "HotfixFramework.Runtime/Sdk/LumoLumoService.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/Sdk/LocalLumoAccountSdk.h"
#include "Platform/Sdk/LocalLumoAdSdk.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::LumoLumoService;
using Platform::Sdk::LocalLumoAccountSdk;

namespace {

class LumoLumoServiceTest : public SdkTests::SdkTest
{
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        Service = Holder->AddComponent<LumoLumoService>();
    }
    void TearDown() override
    {
        Service = nullptr;
        SdkTest::TearDown();
    }
    // The service on the local stand-in with these answers, started.
    std::shared_ptr<LocalLumoAccountSdk> Start(Platform::Sdk::LocalAccountAnswers answers)
    {
        LumoLumoService::Settings settings;
        settings.ClientId = "abcdefghij12345678";
        settings.ClientToken = "TOKENtokenTOKENtokenTOKENtokenTOKENtoken";
        settings.ServerUrl = "https://publisher.invalid";
        settings.Local = answers;
        Service->SetSettings(settings);
        auto sdk = std::dynamic_pointer_cast<LocalLumoAccountSdk>(Service->Sdk());
        // EXPECT is used because gtest's ASSERT macros only work in functions that return void.
        EXPECT_TRUE(sdk) << "the default SDK is the local stand-in";
        Service->Initialize();
        return sdk;
    }
    std::shared_ptr<LumoLumoService> Service;
};

TEST_F(LumoLumoServiceTest, EachResultCodeDecidesTheCheckAndTheLogoutCodesLogTheAccountOut)
{
    // Passing and logging out are separate columns because a refusal does not always sign the
    // account out.
    struct Case
    {
        int Code;
        bool Passes;
        bool LogsOut;
    };
    // Three groups: 500 alone passes, five codes refuse and log out, and the rest refuse but leave
    // the account signed in. 501 and 999 sit right beside listed codes, so treating the codes as
    // ranges would fail here.
    const Case cases[] = {
        {500, true, false},  {1000, false, true}, {1001, false, true}, {1100, false, true}, {1200, false, true},
        {9002, false, true}, {0, false, false},   {501, false, false}, {999, false, false}, {-1, false, false},
    };
    for (const auto& c : cases) {
        Platform::Sdk::LocalAccountAnswers answers;
        answers.AntiAddictionCode = c.Code;
        auto sdk = Start(answers);
        auto check = Service->StartAddictionCheck();
        EXPECT_FALSE(check.IsCompleted()) << c.Code << ": the answer comes a frame later";
        ASSERT_TRUE(StepUntilDone(check, 5)) << c.Code;
        ASSERT_TRUE(check.IsSucceeded()) << c.Code;
        EXPECT_EQ(check.Result(), c.Passes) << c.Code;
        EXPECT_EQ(sdk->LogoutCount(), c.LogsOut ? 1 : 0) << c.Code;
        EXPECT_EQ(sdk->SignedIn(), !c.LogsOut) << c.Code;
        EXPECT_EQ(sdk->LoginCount(), 0) << c.Code << ": an account was signed in, no login screen";
        EXPECT_EQ(sdk->LastCheckedObjectId(), "local-player") << c.Code;
    }
}

TEST_F(LumoLumoServiceTest, StartUpPassesTheConfigurationAndNeverLogsTheToken)
{
    auto sdk = Start({});
    const auto& config = sdk->Config();
    EXPECT_EQ(config.ClientId, "abcdefghij12345678");
    EXPECT_EQ(config.ClientToken, "TOKENtokenTOKENtokenTOKENtokenTOKENtoken");
    EXPECT_EQ(config.ServerUrl, "https://publisher.invalid");
    EXPECT_EQ(config.Region, "CN");
    EXPECT_FALSE(config.AntiAddictionShowSwitchAccount);
    EXPECT_TRUE(config.AntiAddictionUseAgeRange);
    EXPECT_TRUE(config.AntiAddictionUseLumoLogin);
    // Changed after the start, this answer sends the check through the refusal and log-out path,
    // so the lines logged there are searched for the token too.
    sdk->Answers().AntiAddictionCode = 1100;
    auto check = Service->StartAddictionCheck();
    ASSERT_TRUE(StepUntilDone(check));
    for (const auto& line : Logs) {
        // The token repeats this ten-letter piece four times, so a log line holding only part of
        // it is caught as well.
        EXPECT_EQ(line.find("TOKENtoken"), std::string::npos) << line;
    }
}

TEST_F(LumoLumoServiceTest, WithoutAnAccountTheLoginRunsAndADeclinedLoginFailsWithoutACheck)
{
    Platform::Sdk::LocalAccountAnswers answers;
    // With no account signed in, the check has to log in first, and it must then use the id that
    // the login brought.
    answers.SignedIn = false;
    answers.ObjectId = "after-login";
    auto sdk = Start(answers);
    auto passed = Service->StartAddictionCheck();
    ASSERT_TRUE(StepUntilDone(passed));
    EXPECT_TRUE(passed.Result());
    EXPECT_EQ(sdk->LoginCount(), 1);
    EXPECT_EQ(sdk->LastCheckedObjectId(), "after-login");

    answers.LoginSucceeds = false;
    sdk = Start(answers);
    auto declined = Service->StartAddictionCheck();
    ASSERT_TRUE(declined.IsCompleted()) << "a declined login ends the check at once";
    ASSERT_TRUE(declined.IsSucceeded()) << "the check never fails";
    EXPECT_FALSE(declined.Result());
    EXPECT_EQ(sdk->CheckCount(), 0);
    // A late callback changes nothing of the finished check.
    sdk->RaiseAntiAddiction(500);
    EXPECT_FALSE(declined.Result());
}

TEST_F(LumoLumoServiceTest, TheFirstAnswerWinsButALaterLogoutCodeStillLogsOut)
{
    auto sdk = Start({});
    auto check = Service->StartAddictionCheck();
    sdk->RaiseAntiAddiction(500, "extra text is ignored");
    ASSERT_TRUE(check.IsCompleted());
    EXPECT_TRUE(check.Result());
    // The task keeps its first result, yet the code is still acted on: the log-out does not depend
    // on a check being open.
    sdk->RaiseAntiAddiction(1100);
    Step(3); // the stand-in's own answer arrives too
    EXPECT_TRUE(check.Result());
    EXPECT_EQ(sdk->LogoutCount(), 1);
    EXPECT_FALSE(sdk->SignedIn());

    // The next check logs in again and has a source of its own.
    auto second = Service->StartAddictionCheck();
    ASSERT_TRUE(StepUntilDone(second));
    EXPECT_TRUE(second.Result());
    // The single login belongs to the second check: the first one found an account signed in, and
    // code 1100 then signed it out.
    EXPECT_EQ(sdk->LoginCount(), 1);
}

TEST_F(LumoLumoServiceTest, ASilentSdkCountsAsRefusedAfterTenSeconds)
{
    Platform::Sdk::LocalAccountAnswers answers;
    answers.AnswersCheck = false;
    auto sdk = Start(answers);
    auto check = Service->StartAddictionCheck();
    // 10000 ms at the headless 1/60 s frame: about 600 frames.
    Step(590);
    EXPECT_FALSE(check.IsCompleted()) << "still waiting before the time-out";
    ASSERT_TRUE(StepUntilDone(check, 20));
    EXPECT_FALSE(check.Result());
    EXPECT_EQ(sdk->CheckCount(), 1);
    EXPECT_TRUE(Logged("no answer from the publisher SDK within 10000 ms"));
    // An answer after the time-out changes nothing.
    sdk->RaiseAntiAddiction(500);
    // The result stays false although 500 is the passing code, because the time-out has already
    // settled the task.
    EXPECT_FALSE(check.Result());
}

TEST_F(LumoLumoServiceTest, FailuresOfTheSdkGiveFalseAndNeverFailTheCheck)
{
    // Not started: the stand-in refuses every call.
    auto notStarted = Service->StartAddictionCheck();
    ASSERT_TRUE(notStarted.IsCompleted());
    ASSERT_TRUE(notStarted.IsSucceeded());
    EXPECT_FALSE(notStarted.Result());

    LumoLumoService::Settings settings;
    // SetSettings accepts the unknown kind; the refusal comes when the SDK is asked for.
    settings.Sdk = "vendor";
    Service->SetSettings(settings);
    // Caught by hand instead of with EXPECT_THROW so that the message can be checked for the
    // quoted kind.
    try {
        Service->Sdk();
        ADD_FAILURE() << "an unknown SDK kind is refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'vendor'"), std::string::npos) << e.what();
    }
    // The direct call above throws, but the check turns the same failure into a finished task with
    // the result false, so its callers need no error handling.
    auto unknown = Service->StartAddictionCheck();
    ASSERT_TRUE(unknown.IsCompleted() && unknown.IsSucceeded());
    EXPECT_FALSE(unknown.Result());
}

TEST_F(LumoLumoServiceTest, TheCurrentUserObjectIdIsNoneWithoutAnAccount)
{
    Platform::Sdk::LocalAccountAnswers answers;
    answers.ObjectId = "obj-42";
    auto sdk = Start(answers);
    // The task is complete without stepping a frame. A missing account gives nullopt, not an empty
    // string, so callers can tell the two apart.
    auto id = Service->GetCurrentUserObjectID();
    ASSERT_TRUE(id.IsCompleted());
    EXPECT_EQ(id.Result(), std::optional<std::string>("obj-42"));
    sdk->Logout();
    EXPECT_EQ(Service->GetCurrentUserObjectID().Result(), std::nullopt);
    EXPECT_EQ(GameEntry::LumoLumo(), Service);
}

TEST_F(LumoLumoServiceTest, TemplatePropertiesSetTheSettingsAndAGiftCodeHostMustBeAPlainHost)
{
    LumoLumoService::ReadProperties(*Service, nlohmann::json{{"ClientId", "abcdefghij12345678"},
                                                             {"GiftCodeHost", "gift.example.com"},
                                                             {"LocalAntiAddictionCode", 1200},
                                                             {"LocalSignedIn", false}});
    EXPECT_EQ(Service->GetSettings().ClientId, "abcdefghij12345678");
    EXPECT_EQ(Service->GetSettings().Local.AntiAddictionCode, 1200);
    EXPECT_FALSE(Service->GetSettings().Local.SignedIn);
    // The setting holds a bare host and the service puts https in front, which is why a host that
    // already has a scheme is refused below.
    EXPECT_EQ(Service->GiftCodeBaseAddress(), "https://gift.example.com");
    // The test override takes a whole address with its scheme and wins over the configured host.
    Service->SetGiftCodeBaseAddressForTests("http://127.0.0.1:1234");
    EXPECT_EQ(Service->GiftCodeBaseAddress(), "http://127.0.0.1:1234");

    for (const char* host : {"gift.example.com", "127.0.0.1:8443", "a-b.c"}) {
        EXPECT_EQ(LumoLumoService::CheckGiftCodeHost(host), std::nullopt) << host;
    }
    // Besides schemes, paths, user names, spaces, queries and fragments, the list holds broken
    // ports: an empty one, one with a letter and one of six digits. ":80" has a port but no host.
    for (const char* host :
         {"http://gift.example.com", "gift.example.com/path", "user@gift.example.com", "gift.example.com:", ":80",
          "gift.example.com:80a", "gift example.com", "gift.example.com?x=1", "gift.example.com#f", "h:123456"}) {
        EXPECT_NE(LumoLumoService::CheckGiftCodeHost(host), std::nullopt) << host;
        EXPECT_THROW(LumoLumoService::ReadProperties(*Service, nlohmann::json{{"GiftCodeHost", host}}),
                     Platform::Framework::TemplateError)
            << host;
    }
    // Ten refused hosts were read after the good one, so the check has to come before the setting
    // is written.
    EXPECT_EQ(Service->GetSettings().GiftCodeHost, "gift.example.com") << "a refused host changes nothing";
}

} // namespace

namespace {

// Both login results are read without stepping a frame, so the tasks have to be complete when they
// are returned. Neither login may set the logged-in flag.
TEST_F(LumoLumoServiceTest, TheThirdPartyLoginPlaceholdersGiveNoAccount)
{
    auto auth = Holder->AddComponent<HotfixFramework::Runtime::GameAuthComponent>();
    EXPECT_FALSE(auth->IsLoggedIn);
    EXPECT_EQ(auth->LoginFromFacebook().Result(), std::nullopt);
    EXPECT_TRUE(auth->LoginFromGoogle().Result().IsNull());
    auth->Logout();
    EXPECT_FALSE(auth->IsLoggedIn);
    // Comparing addresses shows that both calls return the same shared object.
    EXPECT_EQ(&HotfixFramework::Runtime::AppleAuthService::Instance(),
              &HotfixFramework::Runtime::AppleAuthService::Instance());
}

} // namespace

namespace {

// The shipped "Customs" template carries both services on the local stand-ins.
TEST_F(LumoLumoServiceTest, TheShippedCustomsTemplateBringsBothServicesOnTheLocalStandIns)
{
    // The fixture's own service and holder go first, so that the GameEntry lookups below answer
    // with the template's components. The holder is destroyed immediately because no frame is
    // stepped before the template is instantiated.
    Service = nullptr;
    Platform::Engine::GameObject::DestroyImmediate(Holder);
    Holder = nullptr;
    (void)HotfixFramework::Runtime::GetAssembly(); // registers the component types
    const std::filesystem::path file = std::filesystem::path(QUORVALE_SHARE_DIR) / "BaseAssets/GF/Customs.prefab.json";
    // Binary mode hands the file's bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    auto customs = Platform::Framework::ObjectTemplate::Parse(GameEntry::kCustomsAssetName, text.str(), file.string());
    auto root = customs->Instantiate();
    auto account = GameEntry::LumoLumo();
    auto ads = GameEntry::LumoAd();
    ASSERT_TRUE(account);
    ASSERT_TRUE(ads);
    EXPECT_EQ(account->GetSettings().Sdk, "local");
    EXPECT_TRUE(std::dynamic_pointer_cast<LocalLumoAccountSdk>(account->Sdk()));
    EXPECT_TRUE(std::dynamic_pointer_cast<Platform::Sdk::LocalLumoAdSdk>(ads->Sdk()));
    EXPECT_TRUE(account->GetSettings().ClientToken.empty()) << "no secret is shipped in the template";
    EXPECT_TRUE(ads->GetSettings().MediaKey.empty()) << "no secret is shipped in the template";
    // The fixture does not know this object, so the test destroys it itself before TearDown.
    Platform::Engine::GameObject::DestroyImmediate(root);
}

} // namespace
