// A ticket as a new trader fills it, against the peers on the demo desk's
// order defaults: a Level 2 window, a symbol and an account typed, BUY
// clicked and nothing else touched; the order goes without a question, fills
// and shows in the trading monitor.
#include "../leveltwo/LevelTwoFixture.h"
#include "../PeerWindowSupport.h"

#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"

namespace {

using namespace leveltwo_test;

constexpr UINT TradingMonitorCommand = 32774;

std::string Narrow(const CString& text) { return qel::WideToUtf8(text); }

CString TextOf(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// Types `text` into the window with the focus, one key a character.
void Type(const wchar_t* text)
{
    for (const wchar_t* c = text; *c != 0; ++c) {
        const wchar_t typed[2] = {*c, 0};
        UINT vk = *c >= L'a' && *c <= L'z' ? *c - 32 : *c;
        if (*c == L'-')
            vk = VK_OEM_MINUS;
        else if (*c == L'.')
            vk = VK_OEM_PERIOD;
        qel::gui::SimulateKeyStroke(vk, 0, typed);
        qel::gui::PumpPending();
    }
}

class LevelTwoTicket : public LevelTwoWindow {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        std::string error;
        ASSERT_TRUE(Peers.WriteDeskDefaults(H.Folder, &error)) << error;
        // The program reads its settings once its application object exists
        // (the texts of their defaults are its resources); the fixture's
        // main frame came before the application object.
        H.Global->Settings.LoadGeneral(false);
        InstallLevelTwoWindow();
        InstallTradeMonitorWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        LevelTwoWindow::TearDown();
    }
};

TEST_F(LevelTwoTicket, ASymbolAnAccountAndBuySendAnOrderThatFillsAndIsListed)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"DEMO-A2") != nullptr && global.Cache.IsOrderListDone('X')
               && global.Cache.IsTradeListDone('X');
    })) << H.LogText();
    H.Frame->SendMessage(WM_COMMAND, TradingMonitorCommand);
    auto* monitor = dynamic_cast<CSingleMonitorFrame*>(global.Frames.GetTail());
    ASSERT_NE(monitor, nullptr);
    CLevelTwoFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    frame->ShowControlBar(&frame->OrderEntryBar, TRUE, FALSE);
    frame->MoveWindow(20, 20, 560, 360);
    frame->ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    CLevelTwoView& view = *frame->View;
    COrderEntryDlgBar& bar = frame->OrderEntryBar;

    // The symbol, typed into the symbol box and entered.
    CWnd* symbolBox = frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL);
    ASSERT_NE(symbolBox, nullptr);
    CWnd* symbolEdit = symbolBox->GetWindow(GW_CHILD);
    ASSERT_NE(symbolEdit, nullptr);
    symbolEdit->SetFocus();
    Type(L"AAPL");
    qel::gui::SimulateKeyStroke(VK_RETURN, 0, L"\r");
    qel::gui::PumpPending();
    ASSERT_TRUE(H.PumpUntil([&] { return !view.FirstQuotePending && view.QuoteRow->Quote != nullptr; }))
        << Narrow(TextOf(*symbolEdit)) << H.LogText();
    EXPECT_EQ(Narrow(TextOf(bar.TifBox)), "DAY") << "the desk's default time in force";
    EXPECT_NE(Narrow(TextOf(bar.DestBox)), "") << "the default destination of AAPL";

    // The account, typed as its name is written.
    CWnd* accountEdit = bar.AccountBox.GetWindow(GW_CHILD);
    ASSERT_NE(accountEdit, nullptr);
    accountEdit->SetFocus();
    qel::gui::PumpPending();
    accountEdit->SendMessage(EM_SETSEL, 0, -1);
    Type(L"DEMO-A2");
    EXPECT_EQ(Narrow(TextOf(bar.AccountBox)), "DEMO-A2");
    EXPECT_EQ(Narrow(frame->OrderAccount), "DEMO-A2");

    const std::size_t before = trading_test::ReceivedOrders(Peers).size();
    qel::gui::TakeMessageBoxRecords();
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L2_BUY, BN_CLICKED), 0);
    std::string boxes;
    for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
        boxes += Narrow(box.text) + "|";
    EXPECT_EQ(boxes, "") << "no question before the order goes";
    ASSERT_TRUE(H.PumpUntil([&] { return trading_test::ReceivedOrders(Peers).size() > before; })) << boxes;
    const CPeerFrame order = trading_test::ReceivedOrders(Peers).back();
    EXPECT_EQ(order.Field("Acct"), "DEMO-A2") << order.Text;
    EXPECT_EQ(order.Field("Sym"), "AAPL") << order.Text;
    EXPECT_EQ(order.Field("Dest"), Narrow(TextOf(bar.DestBox))) << order.Text;
    EXPECT_EQ(order.Field("Tif"), "D") << order.Text;

    // Filled, and listed in the trading monitor.
    CSingleMonitorView& list = *monitor->View();
    EXPECT_TRUE(H.PumpUntil([&] {
        for (auto& [key, row] : list.TodayOrders)
            if (row->Record != nullptr && row->Record->Sym == "AAPL" && row->Record->Acct == "DEMO-A2"
                && row->Record->CumExecQty > 0 && row->Record->LvsQty == 0)
                return true;
        return false;
    })) << H.LogText();
    EXPECT_TRUE(H.PumpUntil([&] { return frame->LogLine.Find(_T("Filled B ")) == 0; })) << Narrow(frame->LogLine);
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("level-two-ticket.png").c_str())));
    EXPECT_TRUE(qel::gui::GrabWindowToPng(monitor->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngPath("level-two-ticket-monitor.png").c_str())));
}

} // namespace
