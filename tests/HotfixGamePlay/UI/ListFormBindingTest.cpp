// The list forms' shared row binding on its own: a row's button rehooked to the form (the entry
// held weakly or kept), a chooser cell's tint, the typed entries of a boxed list, and a list that
// is missing or not started yet left alone.
#include "HotfixGamePlay/UI/ListFormBinding.h"
#include "HotfixGamePlay/UI/OpenExploreParam.h"
#include "HotfixGamePlay/UI/OpenShopParam.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoopList/LoopListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace HotfixGamePlay::UI;
using Platform::Engine::GameObject;

// A form that records the rows it was told of.
class PickForm : public Platform::Engine::Component
{
public:
    void onPick(const std::shared_ptr<std::string>& row) { picks.push_back(*row); }
    std::vector<std::string> picks;
};

class ListFormBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Engine::Engine::Shutdown();
        Platform::Engine::Engine::Start();
        m_Object = GameObject::Create("Row", nullptr, Platform::Engine::TransformKind::Rect);
        m_Form = m_Object->AddComponent<PickForm>();
        m_Button = m_Object->AddComponent<Main::Runtime::UIButtonSuper>();
    }
    void TearDown() override { Platform::Engine::Engine::Shutdown(); }
    void Click() { m_Button->onClick().Invoke(); }

    std::shared_ptr<GameObject> m_Object;
    std::shared_ptr<PickForm> m_Form;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Button;
};

TEST_F(ListFormBindingTest, ARebuiltRowCallsTheFormOnlyForWhatItShowsNow)
{
    int templateClicks = 0;
    m_Button->onClick().AddListener([&templateClicks]() { ++templateClicks; });
    auto first = std::make_shared<std::string>("first");
    auto second = std::make_shared<std::string>("second");
    RehookRowClick(m_Button, std::weak_ptr<PickForm>(m_Form), &PickForm::onPick, first);
    Click();
    // The row reused for another entry: only the new one is reported, and the template's listener is gone.
    RehookRowClick(m_Button, std::weak_ptr<PickForm>(m_Form), &PickForm::onPick, second);
    Click();
    EXPECT_EQ(templateClicks, 0);
    EXPECT_EQ(m_Form->picks, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ListFormBindingTest, AWeaklyHeldEntryGoesWithTheListAndAKeptOneStays)
{
    auto weakRow = std::make_shared<std::string>("dropped");
    RehookRowClick(m_Button, std::weak_ptr<PickForm>(m_Form), &PickForm::onPick, weakRow);
    weakRow.reset();
    Click();
    EXPECT_TRUE(m_Form->picks.empty());

    auto keptRow = std::make_shared<std::string>("kept");
    RehookHeldRowClick(m_Button, std::weak_ptr<PickForm>(m_Form), &PickForm::onPick, keptRow);
    keptRow.reset();
    Click();
    EXPECT_EQ(m_Form->picks, (std::vector<std::string>{"kept"}));
}

TEST_F(ListFormBindingTest, ADestroyedFormHearsNoClick)
{
    auto row = std::make_shared<std::string>("row");
    auto other = GameObject::Create("Other");
    auto form = other->AddComponent<PickForm>();
    RehookHeldRowClick(m_Button, std::weak_ptr<PickForm>(form), &PickForm::onPick, row);
    GameObject::DestroyImmediate(other);
    Click();
    EXPECT_TRUE(form->picks.empty());
}

TEST_F(ListFormBindingTest, TakenCellsAreGreyPickedOnesYellowTheRestWhite)
{
    auto image = m_Object->AddComponent<Platform::UI::Image>();
    struct Case
    {
        bool taken;
        bool picked;
        Platform::Engine::Color colour;
    };
    const Case cases[] = {
        {true, false, {0.5f, 0.5f, 0.5f, 1.0f}},
        // Taken elsewhere wins over picked here.
        {true, true, {0.5f, 0.5f, 0.5f, 1.0f}},
        {false, true, {1.0f, 0.932f, 0.0f, 1.0f}},
        {false, false, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        TintChooserCell(*m_Object, c.taken, c.picked);
        EXPECT_EQ(image->color(), c.colour) << "taken " << c.taken << ", picked " << c.picked;
    }
    // A cell without an image is left as it is.
    auto bare = GameObject::Create("Bare");
    TintChooserCell(*bare, true, false);
    EXPECT_FALSE(bare->GetComponent<Platform::UI::Image>());
}

TEST_F(ListFormBindingTest, ABoxedListGivesItsEntriesOfTheTypeInOrder)
{
    auto shopA = std::make_shared<OpenShopParam>();
    auto shopB = std::make_shared<OpenShopParam>();
    const auto boxed = Platform::Core::Object(Platform::Core::MakeList(
        Platform::Core::Object(shopA), Platform::Core::Object(std::make_shared<OpenExploreParam>()),
        Platform::Core::Object(int32_t{3}), Platform::Core::Object(), Platform::Core::Object(shopB)));
    EXPECT_EQ(EntriesOf<OpenShopParam>(boxed), (std::vector<std::shared_ptr<OpenShopParam>>{shopA, shopB}));
    EXPECT_TRUE(EntriesOf<OpenShopParam>(Platform::Core::Object(shopA)).empty());
    EXPECT_TRUE(EntriesOf<OpenShopParam>(Platform::Core::Object()).empty());
}

TEST_F(ListFormBindingTest, AMissingOrUnstartedListIsLeftAlone)
{
    EXPECT_FALSE(RebindRows(nullptr, 3, true));
    auto list = m_Object->AddComponent<Platform::UI::LoopListView>();
    EXPECT_FALSE(RebindRows(list, 3, true));
    EXPECT_FALSE(list->initialized());
}

} // namespace
