// The character selectors (forms 22 and 23) with their shipped layouts: choosing in the grid
// (the limit, unchoosing, disabled candidates, the colours), and the slot row that adds and
// replaces members through the grid and reports only on confirmation.
#include "UICharacterFormsTestSupport.h"

#include "HotfixGamePlay/UI/UICharacterSelectors.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/UI/Image.h"

using namespace CharacterFormTests;
using HotfixGamePlay::UI::Btn_Grid_Character;
using HotfixGamePlay::UI::CharacterList;
using HotfixGamePlay::UI::OpenCharacterSelectorArgs;
using HotfixGamePlay::UI::UICharacterItemSelector;
using HotfixGamePlay::UI::UICharacterSelector;

namespace {

// The fixture gives the tests eight candidates and keeps what a form reports as lists of indices
// into Candidates, so expectations are plain numbers. Args builds one kind of argument for both
// forms, Pick turns indices into characters and Indices turns them back. Each call of onSelect
// appends one entry to Answers, so a test can tell an empty answer from no answer.
class UICharacterSelectorsTest : public CharacterFormTest
{
protected:
    void SetUp() override
    {
        CharacterFormTest::SetUp();
        for (int i = 0; i < 8; ++i) {
            auto character = std::make_shared<cfg::GameCharacter>(800000 + i, "侠" + std::to_string(i));
            // Gives each candidate an empty skill list. Candidate 0 needs it for the push_back
            // below, and the others keep it empty, which is why their type label stays blank.
            character->Skills.emplace();
            Candidates.push_back(character);
        }
        auto sword = std::make_shared<cfg::GameSkill>();
        sword->DamageType = 1;
        Candidates[0]->Skills->push_back(sword);
    }

    std::shared_ptr<OpenCharacterSelectorArgs> Args(int count, std::vector<int> selected, std::vector<int> disabled)
    {
        auto args = std::make_shared<OpenCharacterSelectorArgs>();
        args->list = Candidates;
        args->count = count;
        args->selected = std::make_shared<CharacterList>(Pick(selected));
        args->disabled = std::make_shared<CharacterList>(Pick(disabled));
        // The callback holds the fixture by raw pointer, so a form may call it only while the test
        // is running.
        args->onSelect = [this](const CharacterList& list) { Answers.push_back(Indices(list)); };
        return args;
    }
    // Keeps the order and any repeats of the indices. There is no range check, so each index must
    // be 0 to 7.
    CharacterList Pick(const std::vector<int>& indices) const
    {
        CharacterList list;
        for (const int i : indices) {
            list.push_back(Candidates[static_cast<size_t>(i)]);
        }
        return list;
    }
    std::vector<int> Indices(const CharacterList& list) const
    {
        std::vector<int> indices;
        for (const auto& character : list) {
            // Characters are matched by pointer, not by id or name. One that is no candidate
            // becomes -1, so it shows up as a failed comparison instead of being dropped.
            const auto at = std::find(Candidates.begin(), Candidates.end(), character);
            indices.push_back(at == Candidates.end() ? -1 : static_cast<int>(at - Candidates.begin()));
        }
        return indices;
    }
    std::shared_ptr<UICharacterItemSelector> Grid() const
    {
        return Form<UICharacterItemSelector>(EUIFormId::UICharacterItemSelector);
    }
    // The player clicks candidate `index` in the grid.
    void Click(const std::shared_ptr<UICharacterItemSelector>& grid, int index)
    {
        // Raises the button's click event directly instead of simulating pointer input. A row that
        // is not shown yields null, and the ASSERT then leaves only this helper, not the calling
        // test.
        auto button = RowOf<Main::Runtime::UIButtonSuper>(grid->m_VGridS_Items, index);
        ASSERT_TRUE(button) << "no cell " << index;
        button->onClick().Invoke();
    }

    CharacterList Candidates;
    std::vector<std::vector<int>> Answers;
};

TEST_F(UICharacterSelectorsTest, TheGridKeepsAtMostNChosenAndNeverADisabledOne)
{
    struct Case
    {
        const char* what;
        int count;
        std::vector<int> clicks;
        // The expected choice in the order it was made, since the comparison below is sensitive to
        // order.
        std::vector<int> chosen;
    };
    // With three places the clicks 0, 1, 0 go from {0} to {0, 1} to {1}. With six places the
    // seventh click drops candidate 0, the oldest, and appends 6.
    const Case cases[] = {
        {"seven clicks with six places: the first one is dropped", 6, {0, 1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
        {"one place: a click on another candidate replaces the choice", 1, {0, 2}, {2}},
        {"a second click unchooses", 3, {0, 1, 0}, {1}},
        {"the disabled candidate cannot be clicked", 2, {7, 7}, {}},
        {"nothing chosen", 2, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Answers.clear();
        // Candidate 3 is passed as selected only to show that the grid ignores it. The form is
        // opened anew for each case, so a choice left over from the case before would also fail
        // the check for an empty start.
        auto grid = Open<UICharacterItemSelector>(EUIFormId::UICharacterItemSelector, Object(Args(c.count, {3}, {7})));
        ASSERT_TRUE(grid);
        EXPECT_TRUE(grid->Selected().empty()) << "the grid starts empty whatever the arguments say";
        ASSERT_EQ(grid->m_VGridS_Items->ItemTotalCount(), 8);
        for (const int click : c.clicks) {
            Click(grid, click);
        }
        EXPECT_EQ(Indices(grid->Selected()), c.chosen);
        grid->m_Btn_Confirm->onClick().Invoke();
        // Lets the confirmation run to its end before the answers are compared and the next case
        // opens the form again.
        Frames(30);
        // Exactly one report is wanted, even for an empty choice: the last case expects a list
        // holding one empty list.
        EXPECT_EQ(Answers, std::vector<std::vector<int>>{c.chosen});
    }
}

TEST_F(UICharacterSelectorsTest, TheGridsCellsShowTheCandidatesState)
{
    auto grid = Open<UICharacterItemSelector>(EUIFormId::UICharacterItemSelector, Object(Args(3, {}, {7})));
    ASSERT_TRUE(grid);
    Click(grid, 0);
    // Dereferences the row without a check, so it may only be asked for rows that are on show.
    const auto colour = [&](int index) { return RowOf<Platform::UI::Image>(grid->m_VGridS_Items, index)->color(); };
    EXPECT_EQ(colour(0), (Platform::Engine::Color{1.0f, 0.932f, 0.0f, 1.0f})) << "chosen";
    EXPECT_EQ(colour(1), (Platform::Engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(colour(7), (Platform::Engine::Color{0.5f, 0.5f, 0.5f, 1.0f})) << "disabled";
    EXPECT_FALSE(RowOf<Main::Runtime::UIButtonSuper>(grid->m_VGridS_Items, 7)->interactable());
    EXPECT_TRUE(RowOf<Main::Runtime::UIButtonSuper>(grid->m_VGridS_Items, 1)->interactable());
    auto cell = RowOf<Btn_Grid_Character>(grid->m_VGridS_Items, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(Text(cell->m_TxtM_Name), "侠0");
    EXPECT_EQ(Text(cell->m_TxtM_Type), "剑") << "its first skill with a damage type";
    EXPECT_EQ(Text(RowOf<Btn_Grid_Character>(grid->m_VGridS_Items, 1)->m_TxtM_Type), "");
    // Closing reports nothing.
    grid->m_Btn_Close->onClick().Invoke();
    // The same wait as after a confirmation, so a report that came late would still be caught.
    Frames(30);
    EXPECT_TRUE(Answers.empty());
}

TEST_F(UICharacterSelectorsTest, TheSlotRowAddsAndReplacesMembersThroughTheGrid)
{
    // Unlike the grid, the slot row does start from the selected members in its arguments.
    auto row = Open<UICharacterSelector>(EUIFormId::UICharacterSelector, Object(Args(6, {0, 1, 2, 3}, {7})));
    ASSERT_TRUE(row);
    // One slot for each allowed place, not for each member: four are filled and two are empty.
    ASSERT_EQ(row->m_HListS_Selection->ItemTotalCount(), 6);
    EXPECT_EQ(Indices(row->Selected()), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Text(RowOf<Btn_Grid_Character>(row->m_HListS_Selection, 1)->m_TxtM_Name), "侠1");
    EXPECT_FALSE(RowOf<Btn_Grid_Character>(row->m_HListS_Selection, 4)) << "an empty slot";

    // An empty slot asks for the two places left, offering none of the chosen or disabled.
    RowOf<Main::Runtime::UIButtonSuper>(row->m_HListS_Selection, 4)->onClick().Invoke();
    Frames(2);
    auto grid = Grid();
    ASSERT_TRUE(grid);
    // Six places less four members leaves 2.
    EXPECT_EQ(grid->Param()->count, 2);
    // The candidates disabled by the arguments come first, followed by the current members in
    // their order.
    EXPECT_EQ(Indices(*grid->Param()->disabled), (std::vector<int>{7, 0, 1, 2, 3}));
    Click(grid, 4);
    Click(grid, 5);
    // If this click counted, the limit of two would drop candidate 4 and the result would be 5 and
    // 0.
    Click(grid, 0); // disabled here
    grid->m_Btn_Confirm->onClick().Invoke();
    Frames(30);
    EXPECT_EQ(Indices(row->Selected()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(Answers.empty()) << "the row reports on its own confirmation only";

    // A filled slot replaces its member; the member is offered again, the successor goes last.
    RowOf<Main::Runtime::UIButtonSuper>(row->m_HListS_Selection, 1)->onClick().Invoke();
    Frames(2);
    grid = Grid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Param()->count, 1);
    // Member 1 is missing from the disabled ones because its own slot is being refilled, while 4
    // and 5 have joined them as members.
    EXPECT_EQ(Indices(*grid->Param()->disabled), (std::vector<int>{7, 0, 2, 3, 4, 5}));
    Click(grid, 6);
    grid->m_Btn_Confirm->onClick().Invoke();
    Frames(30);
    // Taking 1 out moves the later members up, and 6 is appended rather than put into the freed
    // slot.
    EXPECT_EQ(Indices(row->Selected()), (std::vector<int>{0, 2, 3, 4, 5, 6}));

    row->m_Btn_Confirm->onClick().Invoke();
    Frames(30);
    EXPECT_EQ(Answers, (std::vector<std::vector<int>>{{0, 2, 3, 4, 5, 6}}));
}

TEST_F(UICharacterSelectorsTest, ARepeatedOrSurplusAnswerIsTrimmedAndClosingDiscardsTheChoice)
{
    auto row = Open<UICharacterSelector>(EUIFormId::UICharacterSelector, Object(Args(3, {0, 1}, {})));
    ASSERT_TRUE(row);
    // Hands the row an answer directly, one the grid itself would not give. The second argument is
    // the member to replace, null when a slot is being filled. From {0, 1} the repeated 1 is
    // skipped, 2 takes the third place and 3 exceeds the limit.
    row->onSelect(Pick({1, 2, 3}), nullptr);
    EXPECT_EQ(Indices(row->Selected()), (std::vector<int>{0, 1, 2})) << "repeats dropped, three kept";
    // Candidate 2 is removed first. Its successor 0 is already a member and is not added twice, so
    // the row shrinks to two.
    row->onSelect(Pick({0}), Candidates[2]);
    EXPECT_EQ(Indices(row->Selected()), (std::vector<int>{0, 1})) << "the replacement was already there";
    row->m_Btn_Close->onClick().Invoke();
    Frames(30);
    EXPECT_TRUE(Answers.empty());
    // Opened again, it starts from the arguments.
    row = Open<UICharacterSelector>(EUIFormId::UICharacterSelector, Object(Args(3, {}, {})));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Selected().empty());
}

} // namespace
