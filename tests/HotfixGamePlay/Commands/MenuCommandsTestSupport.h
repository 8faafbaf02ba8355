// Test support for the recruit, shop and industry commands and the in-game menus: the journeys'
// running game (teams, fighters, roads, commissions, explorations, a toast recorder) with
// recorders for every form the menus open, commands run by name, the menu on screen read and
// answered the way the player does, a recorder that stands in for a command, and a scripted ad
// service.
#pragma once

#include "../Commands/EventCommandsTestSupport.h"
#include "../Escort/JourneyTestSupport.h"

#include "../Commands/ScriptedAds.h"
#include "HotfixGamePlay/Commands/RewardVideoAds.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/Settlement/SettlementStore.h"

#include <string>
#include <utility>
#include <vector>

namespace MenuTests {

using JourneyTests::FormId;
using JourneyTests::Recording;
using JourneyTests::RecruitCharacterPtr;
using JourneyTests::RecruitTeamPtr;
using JourneyTests::TeamState;
using JourneyTests::ToastForm;
using Platform::Core::MakeList;
using Platform::Core::Object;
using Platform::Tasks::Task;

using RecruitPanel = Recording<FormId::UIRecruitPanel>;
using TeamList = Recording<FormId::UIRecruitedTeam>;
using DartStoreForm = Recording<FormId::UIDartStore>;
using ShopPanel = Recording<FormId::UIShopPanel>;
using SellPanel = Recording<FormId::UISellPanel>;
using IndustryPanel = Recording<FormId::UIIndustryPanel>;
using IndustryPurchase = Recording<FormId::UIIndustryPurchase>;
using CharacterSelector = Recording<FormId::UICharacterSelector>;
using TeamInventory = Recording<FormId::UITeamInventory>;
using MapPanel = Recording<FormId::UIMapPanel>;
using TextInput = Recording<FormId::UITextInput>;
using ExplorePanel = JourneyTests::ExplorePanel;

// Stands in for a command: records each call's data text and arguments and gives `Result`.
class CommandRecorder : public HotfixGamePlay::Expression::CommandResolver
{
public:
    struct Call
    {
        std::string data;
        Platform::Core::ObjectListPtr args;
    };
    std::vector<Call> Calls;
    Object Result;

    Task<Object> Resolve(std::string data, Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr) override
    {
        Calls.push_back({std::move(data), std::move(args)});
        return Task<Object>::FromResult(Result);
    }
};

using ScriptedAds = AdTests::ScriptedAds;

class MenuTest : public JourneyTests::JourneyTest
{
protected:
    void WriteTemplates() override
    {
        JourneyTest::WriteTemplates();
        resetForms();
        registerForm<RecruitPanel>("UIRecruitPanel");
        registerForm<TeamList>("UIRecruitedTeam");
        registerForm<DartStoreForm>("UIDartStore");
        registerForm<ShopPanel>("UIShopPanel");
        registerForm<SellPanel>("UISellPanel");
        registerForm<IndustryPanel>("UIIndustryPanel");
        registerForm<IndustryPurchase>("UIIndustryPurchase");
        registerForm<CharacterSelector>("UICharacterSelector");
        registerForm<TeamInventory>("UITeamInventory");
        registerForm<MapPanel>("UIMapPanel");
        registerForm<TextInput>("UITextInput");
    }

    void TearDown() override
    {
        resetForms();
        JourneyTest::TearDown();
    }

    static Task<Object> Run(const std::string& command, Platform::Core::ObjectListPtr args = nullptr,
                            Platform::Core::EnvPtr env = nullptr, const std::string& data = "")
    {
        return HotfixGamePlay::Expression::ExpressionExecutor::Execute(command, data, std::move(args), std::move(env));
    }
    // The result of a command that finished, or a failure naming it.
    static Object Done(const Task<Object>& task)
    {
        EXPECT_TRUE(task.IsCompleted()) << "the command is still waiting";
        EXPECT_FALSE(task.IsFaulted()) << "the command failed";
        return task.IsSucceeded() ? task.Result() : Object("<not done>");
    }
    // Runs a menu command and lets its dialogue come up.
    static void Open(const std::string& command, Platform::Core::ObjectListPtr args = nullptr)
    {
        const auto task = Run(command, std::move(args));
        EXPECT_TRUE(Done(task).IsNull());
        Frames(2);
    }

    // The title and entries of the line on screen.
    std::string Title() const
    {
        const auto dialog = Dialog();
        return dialog && dialog->Line ? dialog->Line->title : std::string("<no dialogue>");
    }
    std::vector<std::string> Choices() const
    {
        std::vector<std::string> texts;
        if (const auto dialog = Dialog(); dialog && dialog->Line && dialog->dialogue()) {
            for (const auto& choice : dialog->Line->choices) {
                texts.push_back(choice.text);
            }
        }
        return texts;
    }
    // The player picks the entry with that text; its action runs a frame after the pick.
    void Pick(const std::string& text)
    {
        const auto texts = Choices();
        const auto at = std::find(texts.begin(), texts.end(), text);
        ASSERT_NE(at, texts.end()) << "no entry \"" << text << "\" in " << ::testing::PrintToString(texts);
        const auto index = static_cast<size_t>(at - texts.begin());
        // A long menu scrolls: the row is brought into view first, as the player would.
        if (!Dialog()->Row(index) && Dialog()->m_VListS_Options) {
            Dialog()->m_VListS_Options->MovePanelToItemIndex(static_cast<int>(index));
            Frames(1);
        }
        // A click, raised from the button's next frame step as on screen: the form closes within
        // that frame and the entry's action runs in the one after.
        Dialog()->Click(index);
        Frames(4);
    }

    // A candidate on offer with that id and salary.
    RecruitCharacterPtr Offer(int32_t id, int32_t salary)
    {
        auto role = std::make_shared<HotfixGamePlay::Recruit::RecruitCharacter>();
        role->LifeData = std::make_shared<HotfixGamePlay::Life::LifeData>();
        role->LifeData->name = "候选" + std::to_string(id);
        role->LifeData->property = std::make_shared<HotfixGamePlay::Life::LifeProperty>();
        role->LifeData->property->AddProperty(JourneyTests::SubPropertyType::Loyalty, 1000);
        role->Character = std::make_shared<cfg::GameCharacter>(id, role->LifeData->name);
        role->Salary = salary;
        Game->lifeRecruit()->Recruits().push_back(role);
        return role;
    }
    HotfixGamePlay::Recruit::RecruitStore& Store() const { return *Game->lifeRecruit(); }
    HotfixGamePlay::Settlement::SettlementStore& Settlements() const { return *Game->lifeSettlement(); }
    // The salary settlement of the fighter, or null.
    HotfixGamePlay::Settlement::MoneySettlementPtr SalaryOf(int32_t id) const
    {
        for (const auto& s : Settlements().Settlements()) {
            if (s->sourceType == 1 && s->sourceId == id) {
                return s;
            }
        }
        return nullptr;
    }
    bool IsHired(const RecruitCharacterPtr& role) const
    {
        const auto& hired = Game->lifeRecruit()->RecruitedCharacters();
        return std::find(hired.begin(), hired.end(), role) != hired.end();
    }
    std::shared_ptr<CommandRecorder> Replace(const std::string& command)
    {
        auto recorder = std::make_shared<CommandRecorder>();
        HotfixGamePlay::Expression::ExpressionCommandResolver::Register(command, recorder);
        return recorder;
    }
    static std::shared_ptr<Platform::Core::ObjectList> ListOf(std::initializer_list<RecruitTeamPtr> teams)
    {
        auto list = std::make_shared<Platform::Core::ObjectList>();
        for (const auto& team : teams) {
            list->push_back(Object(team));
        }
        return list;
    }

private:
    template <class TForm> void registerForm(const std::string& name)
    {
        const std::string type = "Tests.Menus." + name;
        Platform::Framework::ComponentFactory::Instance().Register<TForm>(type);
        WriteAsset("BaseAssets/UI/UIForms/" + name + "/" + name + ".prefab.json",
                   R"({"name": ")" + name + R"(", "rect": {}, "components": [{"type": ")" + type + R"("}]})");
    }
    static void resetForms()
    {
        RecruitPanel::Reset();
        TeamList::Reset();
        DartStoreForm::Reset();
        ShopPanel::Reset();
        SellPanel::Reset();
        IndustryPanel::Reset();
        IndustryPurchase::Reset();
        CharacterSelector::Reset();
        TeamInventory::Reset();
        MapPanel::Reset();
        TextInput::Reset();
    }
};

} // namespace MenuTests
