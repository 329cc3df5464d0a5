// The global position summary's row commands, through the code the two
// position views share: the double-click actions, the order windows, the
// cancels (a flagged position's orders kept) and the hot keys, each for a
// position row and refused on an account row.
#include "GlobalPsFixture.h"
#include "TicketProbe.h"
#include "../ListMouse.h"
#include "../TestHotKeys.h"

#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using pstest::GlobalPsTest;

class GlobalPsCommandsTest : public GlobalPsTest {
protected:
    void SetUp() override
    {
        SetWindowKindClasses(KindLevelOneOe, RUNTIME_CLASS(CTicketProbeFrame), RUNTIME_CLASS(CTicketProbeView));
        CTicketProbeFrame::Tickets().clear();
        GlobalPsTest::SetUp();
        Global.Cache.StationId = _T("TR7");
        Global.Cache.OriginPid = _T("TR7");
        Global.Settings.MultiCxlConfirm = true;
        RecordSentOrders();
        Account("A2");
        Quote("IBM");
        Quote("MSFT");
        Quote("DELL");
        Position("A2", "IBM", 450);
        Position("A2", "MSFT", -50);
        Position("A2", "DELL", 10).Flags = 1; // flagged
        frame = OpenGlobal();
        ASSERT_NE(frame, nullptr);
        view = &GViewOf(frame);
        view->ToggleAccount(0);
    }
    void TearDown() override
    {
        CTicketProbeFrame::Tickets().clear();
        GlobalPsTest::TearDown();
    }
    // Selects the rows whose "Acct" cells (as Listed gives them) are named.
    void Select(std::initializer_list<std::wstring> cells)
    {
        CListCtrl& list = view->GetListCtrl();
        const auto rows = Listed(*view);
        for (int i = 0; i < list.GetItemCount(); ++i) {
            const bool chosen = std::find(cells.begin(), cells.end(), rows[static_cast<std::size_t>(i)]) != cells.end();
            list.SetItemState(i, chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
            if (chosen)
                list.SetSelectionMark(i);
        }
    }

    CGlobalPsFrame* frame = nullptr;
    CGlobalPsView* view = nullptr;
};

TEST_F(GlobalPsCommandsTest, DoubleClickActionsOpenTheSelectedPositionsWindowsAndNoneForAnAccountRow)
{
    struct Case {
        int action;
        int kind;
    };
    const Case cases[] = {
        {4, KindLevelOneOe}, {5, KindLevelTwoOe}, {6, KindMiniOe}, {8, KindPriceChart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        view->m_doubleClickAction = c.action;
        const int before = Global.CountWindowsOfKind(c.kind);
        Select({L"A2"});
        view->RunDoubleClickAction(CPoint(5, 5));
        EXPECT_EQ(Global.CountWindowsOfKind(c.kind), before) << "an account row holds no symbol";
        Select({L"  IBM"});
        view->RunDoubleClickAction(CPoint(5, 5));
        EXPECT_EQ(Global.CountWindowsOfKind(c.kind), before + 1);
    }
    // The Level I window is centred on this window, with no side taken
    // from a clicked column.
    ASSERT_EQ(CTicketProbeFrame::Tickets().size(), 1u);
    const CGlobal::LevelOneOpening& ticket = CTicketProbeFrame::Tickets().front();
    EXPECT_EQ(ticket.Symbol, _T("IBM"));
    EXPECT_EQ(ticket.Account, _T("A2"));
    EXPECT_TRUE(ticket.Side.IsEmpty());
    EXPECT_EQ(ticket.CentreToken, frame->GetFrameId());
    EXPECT_EQ(ticket.PositionSummaryToken, 0);
    // No ticket double click here: a stored 10 opens nothing.
    view->m_doubleClickAction = 10;
    view->RunDoubleClickAction(CPoint(5, 5));
    EXPECT_EQ(CTicketProbeFrame::Tickets().size(), 1u);
    // The exchange alerts take the selected row's symbol key.
    view->m_doubleClickAction = 9;
    const int alerts = Global.CountWindowsOfKind(122);
    view->RunDoubleClickAction(CPoint(5, 5));
    EXPECT_EQ(Global.CountWindowsOfKind(122), alerts + 1);
}

TEST_F(GlobalPsCommandsTest, OrderWindowsNeedOnePositionRowAndAreNotBarredByTheFlag)
{
    struct Case {
        std::wstring row;
        bool buy, half;
    };
    const Case cases[] = {
        {L"  IBM", true, true},
        {L"  DELL", true, true}, // the flag bars no ticket here
        {L"A2", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.row.c_str()).GetString());
        Select({c.row});
        EXPECT_EQ(view->IsOrderCommandEnabled(CPsRowCommands::IdBuy), c.buy);
        EXPECT_EQ(view->IsOrderCommandEnabled(CPsRowCommands::IdCoverHalf), c.half);
    }
    Select({L"  IBM", L"  MSFT"});
    EXPECT_FALSE(view->IsOrderCommandEnabled(CPsRowCommands::IdSell)) << "two rows";

    // A disabled command sent anyway opens nothing.
    Select({L"A2"});
    view->SendMessage(WM_COMMAND, CPsRowCommands::IdCoverPosition);
    EXPECT_TRUE(CTicketProbeFrame::Tickets().empty());

    Select({L"  IBM"});
    view->SendMessage(WM_COMMAND, CPsRowCommands::IdCoverHalf);
    ASSERT_EQ(CTicketProbeFrame::Tickets().size(), 1u);
    EXPECT_EQ(CTicketProbeFrame::Tickets()[0].Side, _T("SELL"));
    EXPECT_EQ(CTicketProbeFrame::Tickets()[0].Qty, 225);
    EXPECT_EQ(CTicketProbeFrame::Tickets()[0].CentreToken, frame->GetFrameId());

    // No list order entry from this window: with OeWnd set Buy does nothing.
    Global.Settings.OeWnd = 1;
    Global.CmdLine.ListOe = true;
    const int lists = Global.CountWindowsOfKind(KindListOe);
    view->SendMessage(WM_COMMAND, CPsRowCommands::IdBuy);
    EXPECT_EQ(CTicketProbeFrame::Tickets().size(), 1u);
    EXPECT_EQ(Global.CountWindowsOfKind(KindListOe), lists);
}

// "Level I Order Entry" on a position row: the row's quote record goes
// with it, and this window is no origin of it.
TEST_F(GlobalPsCommandsTest, LevelOneTakesTheRowsQuoteWithoutAnOrigin)
{
    Select({L"  IBM"});
    frame->SendMessage(WM_COMMAND, gpsum::LevelOneCommand);
    ASSERT_EQ(CTicketProbeFrame::Tickets().size(), 1u);
    const CGlobal::LevelOneOpening& ticket = CTicketProbeFrame::Tickets().front();
    EXPECT_EQ(ticket.Symbol, _T("IBM"));
    EXPECT_EQ(ticket.Quote, &Quote("IBM"));
    EXPECT_EQ(ticket.PositionSummaryToken, 0);
    EXPECT_EQ(ticket.CentreToken, 0);
}

TEST_F(GlobalPsCommandsTest, CancelsAndCloseOutsTakeTheFlaggedPositionToo)
{
    OpenOrder(1, "IBM", "A2", 'B');
    OpenOrder(2, "MSFT", "A2", 'T');
    OpenOrder(3, "DELL", "A2", 'B');
    OpenOrder(4, "IBM", "A9", 'B'); // another account's

    // Cancel All Selected: the account row adds nothing; the flagged row's
    // orders go as well (only the position summary bars them).
    Select({L"A2", L"  IBM", L"  DELL"});
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view->SendMessage(WM_COMMAND, CPsRowCommands::IdCancelOrders);
    EXPECT_EQ(SentOrders(), (std::vector<std::string>{"1:All", "3:All"}));
    Select({L"  DELL"});
    EXPECT_TRUE(view->IsCancelEnabled());

    // Selected @ MKT closes the flagged position.
    std::vector<std::string> closed;
    Global.Cache.PositionOrders.CheckAndSend = [&closed](COrderMsg& order, CBaseFrame*, const CQuoteInfo*) {
        closed.push_back(std::string(order.Sym.GetString()) + ":" + std::to_string(order.Qty));
    };
    Select({L"  DELL"});
    ASSERT_TRUE(view->IsCloseOutEnabled(33122));
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view->SendMessage(WM_COMMAND, 33122);
    EXPECT_EQ(closed, (std::vector<std::string>{"DELL:10"}));
    Global.Cache.PositionOrders.CheckAndSend = nullptr;

    // Cancel All Visible for the account of the selected row: every listed
    // position of the account, the flagged one too.
    SentOrders();
    Select({L"  DELL"});
    EXPECT_TRUE(view->IsCancelVisibleEnabled(CPsRowCommands::IdCancelAccountOrders));
    Select({L"A2"});
    ASSERT_TRUE(view->IsCancelVisibleEnabled(CPsRowCommands::IdCancelAccountOrders));
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view->SendMessage(WM_COMMAND, CPsRowCommands::IdCancelAccountOrders);
    EXPECT_EQ(SentOrders(), (std::vector<std::string>{"1:All", "2:All", "3:All"}));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::wstring(boxes[0].caption.GetString()), L"Cancel All Open A2 Orders Confirmation");
    // The BO group needs its right.
    EXPECT_FALSE(view->IsCancelVisibleEnabled(CPsRowCommands::IdCancelBoGroupOrders));
}

class GlobalPsHotKeyTest : public GlobalPsCommandsTest {
protected:
    void SetUp() override
    {
        GlobalPsCommandsTest::SetUp();
        hotKeys.Install();
    }
    void TearDown() override
    {
        hotKeys.Uninstall();
        GlobalPsCommandsTest::TearDown();
    }
    // A row of the kind and action whose destination, "Current", is refused
    // unless LevelOne.
    CHotKeyRow& AddRow(int id, int kind, int action)
    {
        CHotKeyRow& row = hotKeys.AddRow(id);
        row.Kind = kind;
        row.Action = action;
        row.Dest = _T("Current");
        return row;
    }
    // A hot key's command, its boxes answered (the first with `answer`).
    void Fire(int rowId, int answer = IDOK)
    {
        qel::gui::QueueMessageBoxAnswer(answer);
        for (int i = 0; i < 4; ++i)
            qel::gui::QueueMessageBoxAnswer(IDOK);
        view->SendMessage(WM_COMMAND, static_cast<WPARAM>(rowId + CHotKeyTable::SecondaryOffset));
        qel::gui::PumpPending();
        qel::gui::ClearMessageBoxAnswers();
    }
    hotkeytest::CTestHotKeys hotKeys;
};

TEST_F(GlobalPsHotKeyTest, OrderHotKeysActOnlyOnOneSelectedPositionAndSpecialOnesRunTheCommands)
{
    AddRow(11001, CHotKeyRow::OrderKind, 1);
    struct Case {
        std::initializer_list<std::wstring> rows;
        std::size_t boxes;
    };
    const Case cases[] = {
        {{L"A2"}, 0},             // an account row: nothing at all
        {{L"  IBM", L"  MSFT"}, 0}, // two rows
        {{L"  IBM"}, 1},          // the order's own refusal
    };
    for (const Case& c : cases) {
        Select(c.rows);
        qel::gui::TakeMessageBoxRecords();
        Fire(11001);
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), c.boxes);
        if (!boxes.empty()) {
            EXPECT_EQ(std::wstring(boxes[0].caption.GetString()), L"Global Position Summary");
            EXPECT_EQ(std::wstring(boxes[0].text.GetString()), L"'Current' destination is not valid from this window.");
        }
        EXPECT_EQ(view->LastHotKeyId(), 11001);
    }
    EXPECT_TRUE(SentOrders().empty());

    // Special hot keys: "Buy" opens the ticket, "Cxl All Selected Syms"
    // cancels after the question.
    AddRow(11002, CHotKeyRow::SpecialKind, 13);
    AddRow(11003, CHotKeyRow::SpecialKind, 66);
    OpenOrder(1, "IBM", "A2", 'S');
    Select({L"  IBM"});
    Fire(11002);
    ASSERT_EQ(CTicketProbeFrame::Tickets().size(), 1u);
    EXPECT_EQ(CTicketProbeFrame::Tickets()[0].Side, _T("BUY"));
    Fire(11003, IDYES);
    EXPECT_EQ(SentOrders(), (std::vector<std::string>{"1:All"}));
}

// The trader closes the window while a hot key's repeat question is up, then
// answers Yes: the window is gone, so no order goes and nothing touches the
// closed view, in either position window.
TEST_F(GlobalPsTest, AWindowClosedWhileAHotKeysQuestionIsUpIsLeftAlone)
{
    RecordSentOrders();
    Account("A2");
    Quote("IBM").QuoteUsable = true; // answered from the cache
    Position("A2", "IBM", 450);
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    hotKeys.AddRow(11001).Repeat = 2;
    Global.StationCfg.Features |= 0x2000000u; // repeat hot keys
    Global.Settings.HkRepeatBox = true;
    Global.Settings.OrderConfirm = true;
    // Both windows open, each with A2's IBM selected.
    CPositionSummaryView& summary = ViewOf(Open());
    CGlobalPsView& global = GViewOf(OpenGlobal());
    global.ToggleAccount(0);
    struct Window {
        const char* name;
        CQelListView* view;
        int item;
    };
    const Window windows[] = {
        {"position summary", &summary, 0},
        {"global position summary", &global, 1},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        pstest::SelectItems(w.view->GetListCtrl(), {w.item});
        auto* owner = dynamic_cast<CBaseFrame*>(w.view->GetParentFrame());
        ASSERT_NE(owner, nullptr);
        const int token = owner->GetFrameId();
        qel::gui::TakeMessageBoxRecords();
        // The close waits in the queue ahead of the box's answer, so the
        // box's loop closes the window first; then the trader says Yes.
        owner->PostMessage(WM_CLOSE);
        for (int i = 0; i < 4; ++i)
            qel::gui::QueueMessageBoxAnswer(IDYES);
        w.view->SendMessage(WM_COMMAND, static_cast<WPARAM>(11001 + CHotKeyTable::SecondaryOffset));
        qel::gui::PumpPending();
        qel::gui::ClearMessageBoxAnswers();
        EXPECT_EQ(Global.FindFrameById(token), nullptr) << "the window closed while the box was up";
        std::vector<std::wstring> boxes;
        for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
            boxes.push_back(std::wstring(box.caption.GetString()) + L": " + box.text.GetString());
        EXPECT_EQ(boxes, std::vector<std::wstring>{L"Hot Key Repeat Confirmation: "
                                                   L"Are you sure you want to send this order 2 times?"})
            << "asked, and no order";
        EXPECT_TRUE(SentOrders().empty());
    }
    hotKeys.Uninstall();
}

} // namespace
