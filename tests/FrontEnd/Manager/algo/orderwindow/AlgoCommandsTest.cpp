// The algo window's commands of hot keys after the demo login: the cancels
// of the symbol's orders (asked under MultiCxlConfirm), the focus and link
// actions, and nothing without a linked quote.
#include "AlgoFixture.h"

#include "../../trading/TestHotKeys.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoStatusBar.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <string_view>

namespace {

using namespace algo_test;

class AlgoCommands : public AlgoWindow {
protected:
    static CHotKeyRow Command(int code)
    {
        CHotKeyRow row;
        row.Kind = CHotKeyRow::SpecialKind;
        row.Action = code;
        return row;
    }
    // An open BAML order for IBM at the peers, in the cache.
    COrderUpdateItem* WorkingOrder(CAlgoView& view)
    {
        H.Global->Settings.OrderConfirm = false;
        Fill(view, L"BAML", L"VWAP", L"BUY", L"100", L"IBM", L"150.00", L"DEMO-A2", L"DAY");
        view.Frame()->CommitSymbol(CString());
        if (!H.PumpUntil([&] { return view.Frame()->QuoteRow().Quote != nullptr; }) || !view.SendAlgoOrder())
            return nullptr;
        COrderUpdateItem* record = nullptr;
        H.PumpUntil([&] {
            record = H.Global->Cache.FindFirstOrderForSymbol("IBM", 'E');
            return record != nullptr && record->RecordId > 0 && record->LvsQty > 0;
        });
        return record;
    }
};

TEST_F(AlgoCommands, CancelsAskUnderMultiCxlConfirmAndReachThePeers)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // No linked quote: nothing is asked and nothing cancelled.
    H.Global->Settings.MultiCxlConfirm = true;
    CHotKeyRow all = Command(22);
    frame->ExecuteWindowCommand(&all);
    EXPECT_EQ(BoxTexts(), "");

    COrderUpdateItem* order = WorkingOrder(*frame->View());
    ASSERT_NE(order, nullptr) << BoxTexts() << H.LogText();
    const int recordId = order->RecordId;
    // The box's default is No: Enter cancels nothing.
    struct Case {
        int code;
        const char* box;
    };
    const Case cases[] = {
        {22, "Cancel All Open Orders Confirmation: Are you sure you want to cancel all of the open orders for IBM?\n"},
        {66, "Cancel All Open Orders Confirmation: Are you sure you want to cancel all of the open orders for IBM?\n"},
        {23, "Cancel All Open BUY Orders Confirmation: Are you sure you want to cancel all of the open BUY orders for IBM?\n"},
        {24, "Cancel All Open SELL Orders Confirmation: Are you sure you want to cancel all of the open SELL orders for IBM?\n"},
        {26, "Cancel All Open SELL and SHORT Orders Confirmation: Are you sure you want to cancel all of the open SELL "
             "and SHORT orders for IBM?\n"},
        {54, "Cancel All Open Best Orders Confirmation: Are you sure you want to cancel all of the open best orders for "
             "IBM?\n"},
        {63, "Cancel Open Outside Orders Confirmation: Are you sure you want to cancel the open outside orders for IBM?\n"},
    };
    for (const Case& c : cases) {
        qel::gui::QueueMessageBoxAnswer(IDNO);
        CHotKeyRow row = Command(c.code);
        frame->ExecuteWindowCommand(&row);
        EXPECT_EQ(BoxTexts(), c.box) << c.code;
    }
    (void)H.PumpUntil([] { return false; }, 200);
    ASSERT_NE(H.Global->Cache.FindOrderByNumber(recordId), nullptr);
    EXPECT_GT(H.Global->Cache.FindOrderByNumber(recordId)->LvsQty, 0);

    // Off: "Cxl All Buy" cancels at once.
    H.Global->Settings.MultiCxlConfirm = false;
    CHotKeyRow buys = Command(23);
    frame->ExecuteWindowCommand(&buys);
    EXPECT_EQ(BoxTexts(), "");
    EXPECT_TRUE(H.PumpUntil([&] {
        const COrderUpdateItem* record = H.Global->Cache.FindOrderByNumber(recordId);
        return record != nullptr && record->LvsQty == 0;
    })) << H.LogText();
    H.Global->Settings.MultiCxlConfirm = true;
}

TEST_F(AlgoCommands, FocusClearQuantityAndOtherCodes)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoView* view = frame->View();
    // "Clear Wnd" back to the defaults.
    view->m_edQty.SetWindowText(L"555");
    CHotKeyRow clear = Command(32);
    frame->ExecuteWindowCommand(&clear);
    EXPECT_EQ(CAlgoView::TextOf(view->m_edQty), CString(L"100"));
    // "Focus To OE" only once a window sent a symbol while FocusWnd is set.
    CHotKeyRow focus = Command(30);
    frame->FocusWindow = true;
    frame->ExecuteWindowCommand(&focus); // no sender yet: nothing
    frame->FocusWindow = false;
    frame->OnSymbolPicked(nullptr, frame, L"AAPL");
    EXPECT_EQ(frame->SymbolSource, 0) << "FocusWnd off: the pick is not taken";
    EXPECT_NE(frame->QuoteRow().Symbol, CString(L"AAPL"));
    frame->FocusWindow = true;
    frame->OnSymbolPicked(nullptr, frame, L"AAPL");
    EXPECT_EQ(frame->QuoteRow().Symbol, CString(L"AAPL"));
    EXPECT_EQ(frame->SymbolSource, CGlobal::FrameIdOf(frame));
    frame->ExecuteWindowCommand(&focus);
    // A code of the program's and a null row.
    CHotKeyRow other = Command(10);
    frame->ExecuteWindowCommand(&other);
    frame->ExecuteWindowCommand(nullptr);
    // "Cxl Last" cancels nothing in this program.
    CHotKeyRow last = Command(9);
    frame->ExecuteWindowCommand(&last);
    // A linked window's symbol of the window's group; ".O" takes the text.
    frame->LinkGroup = 3;
    frame->LinkSymbol(L"IBM", L"", 3, 0, nullptr, 0);
    EXPECT_EQ(frame->QuoteRow().Symbol, CString(L"IBM"));
    frame->LinkSymbol(L"AAPL", L"", 2, 0, nullptr, 0);
    EXPECT_EQ(frame->QuoteRow().Symbol, CString(L"IBM")) << "another group";
    double price = 12.5;
    frame->LinkSymbol(L"IBM.O", L"AAPL", 3, 0, &price, 0);
    EXPECT_EQ(frame->QuoteRow().Symbol, CString(L"AAPL"));
    EXPECT_EQ(CAlgoView::TextOf(view->m_cbPrice), CString(L"12.5"));
    CHotKeyRow qty = Command(17);
    frame->ExecuteWindowCommand(&qty);
    EXPECT_EQ(BoxTexts(), "");

    // The station's swipe right adds "SWIPE" to the destinations, and its
    // loss takes it away again.
    const unsigned features = H.Global->StationCfg.Features;
    H.Global->StationCfg.Features |= 0x20000;
    frame->OnStationConfig();
    EXPECT_GE(view->m_cbDest.FindStringExact(-1, L"SWIPE"), 0);
    H.Global->StationCfg.Features = features & ~0x20000u;
    frame->OnSettingsChanged(nullptr, 0);
    EXPECT_LT(view->m_cbDest.FindStringExact(-1, L"SWIPE"), 0);
    EXPECT_EQ(frame->QuoteRow().Symbol, CString(L"AAPL")) << "the quote renewed, the symbol kept";
    H.Global->StationCfg.Features = features;
}

// The status line: texts of the linked symbol, trades coloured by side.
TEST_F(AlgoCommands, TheStatusLineShowsTheSymbolsTextsInTheirColours)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoView* view = frame->View();
    view->m_cbSymbol.SetWindowText(L"IBM");
    frame->CommitSymbol(CString());
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }));
    CAlgoStatusBar& bar = *frame->StatusBar();
    auto shown = [&] { return std::string(CStringA(bar.FieldText(CAlgoStatusBar::MessageId)).GetString()); };
    struct Case {
        char subType, side;
        const char* sym;
        const char* text;
        const char* expected;
        COLORREF colour;
    };
    const Case trades[] = {{'N', 'T', "IBM", "Sold short IBM", "Sold short IBM", RGB(128, 0, 128)},
                           {'N', 'B', "IBM", "Bought IBM", "Bought IBM", RGB(0, 0, 255)},
                           {'X', 'S', "IBM", "Busted IBM", "Busted IBM", RGB(0, 0, 0)},
                           {'C', 'S', "IBM", "Cancelled IBM", "Busted IBM", RGB(0, 0, 0)},
                           {'N', 'S', "AAPL", "Sold AAPL", "Busted IBM", RGB(0, 0, 0)}};
    for (const Case& c : trades) {
        CTradeUpdateMsg trade;
        trade.SubType = c.subType;
        trade.Side = c.side;
        trade.Sym = c.sym;
        trade.LogMsg = c.text;
        frame->OnUpdateMsg(&trade, 0);
        EXPECT_EQ(shown(), c.expected) << c.text;
        EXPECT_EQ(bar.MessageColour(), c.colour) << c.text;
    }
    CLogMsg log;
    log.LogMsg = "Halted IBM today";
    log.Flags = 1;
    frame->OnUpdateMsg(&log, 0);
    EXPECT_EQ(shown(), "Halted IBM today");
    EXPECT_EQ(bar.MessageColour(), RGB(196, 98, 0));
    // Only the symbol with a blank on either side names it; the other log
    // lines leave the last text standing.
    for (const char* other : {"IBMX moved", "IBM first", "Last IBM", "Halted IBM-X", "Cancelled IBM today"}) {
        log.LogMsg = other;
        log.SubType = std::string_view(other).starts_with("Cancelled") ? 'C' : 'N';
        frame->OnUpdateMsg(&log, 0);
        EXPECT_EQ(shown(), "Halted IBM today") << other;
    }
}

} // namespace
