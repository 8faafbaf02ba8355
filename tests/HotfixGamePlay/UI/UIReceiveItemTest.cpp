// The received-items form (its cards, headings, detail forms and the automatic close with its
// restarts) and the text-input form (its texts, the limit counted in characters, confirm and close).
#include "UIItemFormsTestSupport.h"

namespace {

using namespace ItemFormsTests;
using HotfixGamePlay::Items::UsableItemStack;
using HotfixGamePlay::UI::Card_Item_3;
using HotfixGamePlay::UI::OpenInputTextParam;
using HotfixGamePlay::UI::OpenItemDetailArgs;
using HotfixGamePlay::UI::UIReceiveItem;
using HotfixGamePlay::UI::UITextInput;

// Covers two forms with one fixture. Received and Input look the form up afresh at each call,
// which matters because the received-items form can close by itself between two checks.
class UIReceiveItemTest : public ItemFormsTest
{
protected:
    void WriteTemplates() override
    {
        ItemFormsTest::WriteTemplates();
        // The three detail forms a card's click can ask for; the card test reads the requests for
        // them through LastRequest.
        record<EUIFormId::UIItemDetail>("UIItemDetail", "UIItemDetail");
        record<EUIFormId::UIUsageDetail>("UIUsageDetail", "UIUsageDetail");
        record<EUIFormId::UIEquipmentDetail>("UIEquipmentDetail", "UIEquipmentDetail");
    }
    std::vector<const char*> FormNames() const override { return {"UIReceiveItem", "UITextInput"}; }

    std::shared_ptr<UIReceiveItem> Received() const { return Form<UIReceiveItem>(EUIFormId::UIReceiveItem); }
    std::shared_ptr<UITextInput> Input() const { return Form<UITextInput>(EUIFormId::UITextInput); }

    // A result holding one stack of two kSilk. A delay of 0 means no automatic close, and `lost`
    // switches the form's texts from received to taken items.
    static std::shared_ptr<ItemCommandResult> Result(int32_t autoCloseMs, bool lost = false)
    {
        auto result = std::make_shared<ItemCommandResult>();
        result->autoCloseMs = autoCloseMs;
        result->isLost = lost;
        auto stack = std::make_shared<HotfixGamePlay::Items::ItemStack>();
        EXPECT_TRUE(stack->StoreItem(Get(kSilk), 2));
        result->Items.push_back(stack);
        return result;
    }
    // Counts as a refocus only while the form is open; on a closed form the same call opens it. It
    // runs no frames, so the caller's frame counts start at the refocus.
    void Refocus(const std::shared_ptr<ItemCommandResult>& result)
    {
        UIExtension::OpenOrRefocusUIForm(*UI, EUIFormId::UIReceiveItem, Object(result));
    }
    static constexpr int kFramesPerSecond = 60;
};

TEST_F(UIReceiveItemTest, AResultClosesTheFormAfterItsDelayAndARefocusStartsTheWaitOverFromTheNewResult)
{
    // 1500 ms: open at 1.4 s, closed at 1.6 s.
    Open(EUIFormId::UIReceiveItem, Object(Result(1500)));
    ASSERT_TRUE(Received());
    EXPECT_TRUE(Received()->autoClosePending());
    // Multiplying before dividing matters in whole numbers: 60 * 14 / 10 is 84, while 14 / 10
    // alone would be 1. The 3 frames taken off count as spent by the opening. The checks thus fall
    // at frames 84 and 96, on either side of frame 90, where 1500 ms end.
    Frames(kFramesPerSecond * 14 / 10 - 3);
    EXPECT_TRUE(IsOpen(EUIFormId::UIReceiveItem)) << "not yet at 1.4 s";
    Frames(kFramesPerSecond * 2 / 10);
    EXPECT_FALSE(IsOpen(EUIFormId::UIReceiveItem)) << "closed by itself at 1.6 s";
    // The closed form may be gone, in which case Received is null; the first half of the condition
    // guards the call.
    EXPECT_FALSE(Received() && Received()->autoClosePending());

    // A refocus 1 s in with another 1500 ms result: the first wait no longer counts.
    Open(EUIFormId::UIReceiveItem, Object(Result(1500)));
    Frames(kFramesPerSecond - 3);
    Refocus(Result(1500));
    // 48 frames after the refocus are 108 after the opening. The first wait would have ended at
    // frame 90, so a form still open proves that it was dropped.
    Frames(kFramesPerSecond * 8 / 10);
    EXPECT_TRUE(IsOpen(EUIFormId::UIReceiveItem)) << "1.8 s after opening, 0.8 s after the refocus";
    Frames(kFramesPerSecond * 8 / 10);
    EXPECT_FALSE(IsOpen(EUIFormId::UIReceiveItem)) << "1.6 s after the refocus";

    // A refocus with a result of 0 keeps it open, also past the first result's delay.
    Open(EUIFormId::UIReceiveItem, Object(Result(1500)));
    Frames(kFramesPerSecond / 2);
    Refocus(Result(0));
    // Three seconds, twice the first result's delay.
    Frames(kFramesPerSecond * 3);
    ASSERT_TRUE(IsOpen(EUIFormId::UIReceiveItem));
    EXPECT_FALSE(Received()->autoClosePending());
    Click(Received()->m_Btn_Confirm);
    EXPECT_FALSE(IsOpen(EUIFormId::UIReceiveItem));

    // Closed by a button before its delay: nothing is left to close a later opening early.
    Open(EUIFormId::UIReceiveItem, Object(Result(1500)));
    Click(Received()->m_Btn_Close);
    Open(EUIFormId::UIReceiveItem, Object(Result(0)));
    // Two seconds, past the 1500 ms of the opening that the button ended.
    Frames(kFramesPerSecond * 2);
    EXPECT_TRUE(IsOpen(EUIFormId::UIReceiveItem));
}

TEST_F(UIReceiveItemTest, TheCardsShowTheStacksInOrderAndOpenTheDetailFormOfTheirItem)
{
    auto result = std::make_shared<ItemCommandResult>();
    // One item for each detail form: the sword opens the equipment sheet, the tonic the usage
    // sheet and the silk the plain item sheet.
    for (auto [id, count] : std::vector<std::pair<int32_t, int32_t>>{{kSword, 1}, {kTonic, 3}, {kSilk, 12}}) {
        auto stack = std::make_shared<HotfixGamePlay::Items::ItemStack>();
        ASSERT_TRUE(stack->StoreItem(Get(id), count));
        result->Items.push_back(stack);
    }
    Open(EUIFormId::UIReceiveItem, Object(result));
    auto form = Received();
    ASSERT_TRUE(form);
    EXPECT_EQ(TextOf(form->m_TxtM_Title), "获得物品");
    EXPECT_EQ(TextOf(form->m_TxtM_Description), "获得物品");
    ASSERT_EQ(form->m_HListS_Items->ItemTotalCount(), 3);

    struct Case
    {
        int32_t id;
        std::string count;
        EUIFormId detail;
    };
    const std::vector<Case> cases = {{kSword, "x1", EUIFormId::UIEquipmentDetail},
                                     {kTonic, "x3", EUIFormId::UIUsageDetail},
                                     {kSilk, "x12", EUIFormId::UIItemDetail}};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].id);
        auto card = Row<Card_Item_3>(form->m_HListS_Items, static_cast<int>(i));
        ASSERT_TRUE(card);
        const auto item = Get(cases[i].id);
        // The expected colour comes from QualityColour itself, so this checks that the name is
        // wrapped in its item's colour, not which colour that is.
        EXPECT_EQ(TextOf(card->m_TxtM_Name),
                  "<color=" + HotfixGamePlay::UI::ItemForms::QualityColour(item) + ">" + item->Name + "</color>");
        EXPECT_EQ(TextOf(card->m_TxtM_Number), cases[i].count);
        // Emptied before each click, so LastRequest cannot return the request of an earlier card.
        Requests().clear();
        Click(card->CardButton());
        auto args = LastRequest<OpenItemDetailArgs>(cases[i].detail);
        ASSERT_TRUE(args);
        // The argument carries the very stack of the result, not an equal copy.
        EXPECT_EQ(args->ItemStack, result->Items[i]);
        EXPECT_FALSE(args->Mutation) << "what was received is only shown";
    }

    // Taken items: both texts say so.
    auto lost = Result(0, true);
    // The refocus keeps the same form, so `form` stays valid and shows the new result: one stack
    // in place of three.
    Refocus(lost);
    Frames(2);
    EXPECT_EQ(TextOf(form->m_TxtM_Title), "失去物品");
    EXPECT_EQ(TextOf(form->m_TxtM_Description), "失去物品");
    EXPECT_EQ(form->m_HListS_Items->ItemTotalCount(), 1);

    Refocus(nullptr);
    Frames(2);
    EXPECT_FALSE(IsOpen(EUIFormId::UIReceiveItem)) << "a refocus without a result closes it";
}

TEST_F(UIReceiveItemTest, TheTextInputKeepsThirtyTwoCharactersAndHandsOnWhatWasTypedOnlyOnConfirm)
{
    std::vector<std::string> confirmed;
    auto request = std::make_shared<OpenInputTextParam>();
    request->title = "兑换码";
    request->label = "输入口令领取奖励";
    request->placeholder = "输入口令";
    request->maxLength = 32;
    // The callback writes into the local list by reference, and the request keeps that callback
    // for all the openings below.
    request->onConfirm = [&confirmed](const std::string& text) { confirmed.push_back(text); };
    Open(EUIFormId::UITextInput, Object(request));
    auto form = Input();
    ASSERT_TRUE(form);
    EXPECT_EQ(TextOf(form->m_TxtM_Title), "兑换码");
    EXPECT_EQ(TextOf(form->m_TxtM_Description), "输入口令领取奖励");
    auto hint = std::dynamic_pointer_cast<Platform::UI::Text>(form->m_Input_Text->placeholder());
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->text(), "输入口令");
    // The request is copied: changing the caller's record afterwards changes nothing.
    request->title = "别的";
    EXPECT_EQ(form->request().title, "兑换码");

    // Confirming an empty field hands on an empty text.
    Click(form->m_Btn_Confirm);
    // Exactly one entry: confirming ran the callback once, and the empty text was not held back.
    EXPECT_EQ(confirmed, std::vector<std::string>{""});
    EXPECT_FALSE(IsOpen(EUIFormId::UITextInput));

    // 40 Chinese characters (three bytes each) keep 32 characters, not 32 bytes.
    std::string forty;
    // The text alternates between two characters, so a cut at the wrong place would show in the
    // comparison. It is 120 bytes long, of which 96 may stay.
    for (int i = 0; i < 40; ++i) {
        forty += i % 2 ? "码" : "口";
    }
    Open(EUIFormId::UITextInput, Object(request));
    // The form found at the first opening is used again here, so the test relies on the reopened
    // form being the same object. The space at the end is character 41 and falls to the limit with
    // the eight before it.
    form->m_Input_Text->SetText(forty + " ");
    // A cut at byte 96 is a clean character boundary, since each character takes three bytes.
    EXPECT_EQ(form->m_Input_Text->text(), forty.substr(0, 32 * 3));

    // The close button runs nothing; a new opening shows what was typed before.
    Click(form->m_Btn_Close);
    // Still the one entry from the empty confirmation.
    EXPECT_EQ(confirmed.size(), 1u);
    Open(EUIFormId::UITextInput, Object(request));
    EXPECT_EQ(form->m_Input_Text->text(), forty.substr(0, 32 * 3));
    Click(form->m_Btn_Confirm);
    EXPECT_EQ(confirmed.back(), forty.substr(0, 32 * 3));

    // A bare string is not an OpenInputTextParam, and the form does not stay open on it.
    Open(EUIFormId::UITextInput, Object(std::string("兑换码")));
    EXPECT_FALSE(IsOpen(EUIFormId::UITextInput));
}

} // namespace
