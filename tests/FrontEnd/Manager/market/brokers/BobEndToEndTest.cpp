// The book of brokers after the demo login against the peers: "Book of
// Brokers" opens it, a symbol and Enter send type 177 by symbol on
// "-QUOTES.BR-" and the time and sales on "-MDCHARTS-", the peers' brokers
// fill the rows and their trades move them, and a double click on a broker
// shows the broker's symbols, whose trades come only for the first reply
// after the switch (book-of-brokers.png beside the tests).
#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/market/brokers/BobFrame.h"
#include "FrontEnd/Manager/market/brokers/BobView.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT BookOfBrokersCommand = 33359;

class BobWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallBookOfBrokersWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }
    // The book requests the quote servers took: "SpecialInst Syms" each.
    std::vector<std::string> BookRequests() const
    {
        std::vector<std::string> seen;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                for (const CPeerFrame& f : server->FramesOfType(MsgTypes::BookOfBrokersRqstMsg))
                    seen.push_back(f.Field("SpecialInst") + " " + f.Field("Syms"));
        return seen;
    }
    bool TimeSalesSubscribed(const std::string& symbol) const
    {
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                for (const CPeerFrame& f : server->FramesOfType(MsgTypes::QuoteRqstMsg))
                    if (f.Field("Syms").find(symbol) != std::string::npos && f.Field("TimeSalesType") == "T"
                        && f.Field("Registering") == "1")
                        return true;
        return false;
    }
    std::string QuoteRequests() const
    {
        std::string seen;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                for (const CPeerFrame& f : server->FramesOfType(MsgTypes::QuoteRqstMsg))
                    seen += std::string(region) + ":" + f.Field("Syms") + "/" + f.Field("TimeSalesType") + "/" + f.Field("Registering") + " ";
        return seen;
    }
    CWinApp m_app{_T("BookOfBrokers")};
};

TEST_F(BobWindow, ListsThePeersBrokersFollowsTheirTradesAndShowsABrokersSymbols)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The station's Brazilian rights, and its broker code table.
    H.Global->StationCfg.RegionFlags |= 0x8;
    const std::pair<const wchar_t*, const wchar_t*> names[] = {
        {L"BR_3", L"ALPHA INVEST"}, {L"BR_8", L"SUL CAPITAL"},   {L"BR_9", L"NORTE CORRETORA"},
        {L"BR_10", L"PRAIA DTVM"},  {L"BR_27", L"ZETA CORRETORA"}, {L"BR_45", L"SERRA VALORES"},
        {L"BR_72", L"RIO BRANCO"},  {L"BR_114", L"LITORAL INVEST"}};
    for (const auto& [key, name] : names)
        H.Global->Cache.m_mapBrokerCodes.SetAt(key, name);
    const int before = static_cast<int>(H.Global->Frames.GetCount());
    H.Frame->SendMessage(WM_COMMAND, BookOfBrokersCommand);
    ASSERT_EQ(static_cast<int>(H.Global->Frames.GetCount()), before + 1);
    auto* frame = dynamic_cast<CBOBFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->View, nullptr);
    CBOBView& view = *frame->View;
    frame->MoveWindow(20, 20, 640, 360);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();

    // The market trades a while first: the reply then has the day's brokers.
    H.PumpUntil([] { return false; }, 4000);

    // A typed symbol turns the box blue until Enter applies it.
    view.SymbolBox.SetWindowText(_T("PETR4.BR"));
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_EQ(view.BoxColour, RGB(0, 114, 198));
    MSG enter{view.SymbolBox.m_edit.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1};
    EXPECT_TRUE(frame->PreTranslateMessage(&enter));
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_EQ(view.BoxColour, RGB(24, 24, 24));

    ASSERT_TRUE(H.PumpUntil([&] {
        for (const std::string& r : BookRequests())
            if (r.rfind("32 PETR4.BR", 0) == 0)
                return true;
        return false;
    })) << H.LogText() << ::testing::PrintToString(BookRequests());
    EXPECT_TRUE(H.PumpUntil([&] { return TimeSalesSubscribed("PETR4.BR"); })) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return frame->ReplyReceived && !view.BrokerList.empty(); }, 20000))
        << "reply " << frame->ReplyReceived << " rows " << view.BrokerList.size() << " " << QuoteRequests();

    // Enter again on the same symbol sends both requests again, and the
    // rows start again from the reply.
    const auto bySymbol = [&] {
        int n = 0;
        for (const std::string& r : BookRequests())
            n += r.rfind("32 PETR4.BR", 0) == 0 ? 1 : 0;
        return n;
    };
    const int sent = bySymbol();
    EXPECT_TRUE(frame->PreTranslateMessage(&enter));
    EXPECT_TRUE(view.BrokerList.empty()) << "cleared until the reply";
    EXPECT_FALSE(frame->ReplyReceived);
    ASSERT_TRUE(H.PumpUntil([&] { return bySymbol() == sent + 1; })) << ::testing::PrintToString(BookRequests());
    ASSERT_TRUE(H.PumpUntil([&] { return frame->ReplyReceived && !view.BrokerList.empty(); }, 20000));

    // The peers' trades name their brokers: the rows' trades grow.
    const auto trades = [&view] {
        long long n = 0;
        for (const CBOBRow* row : view.BrokerList)
            n += row->BuyTrades + row->SellTrades;
        return n;
    };
    const long long first = trades();
    EXPECT_TRUE(H.PumpUntil([&] { return trades() > first; }, 20000)) << H.LogText();
    for (const CBOBRow* row : view.BrokerList) {
        EXPECT_FALSE(row->BrokerCode.IsEmpty());
        EXPECT_FALSE(row->BrokerName.IsEmpty()) << "the table names every peer broker";
        EXPECT_EQ(row->TotalQty, row->BuyQty + row->SellQty);
    }

    // The window as drawn.
    frame->OnTick5s();
    view.Grid.Invalidate();
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "book-of-brokers.png").c_str())));

    // A double click on a broker: its symbols, by broker.
    GV_CELLNOTIFY click{};
    click.hdr.hwndFrom = view.Grid.GetSafeHwnd();
    click.hdr.idFrom = view.Grid.GetDlgCtrlID();
    click.hdr.code = NM_DBLCLK;
    click.row = 1;
    click.column = 1;
    const CString clicked = dynamic_cast<CBOBCell*>(view.Grid.GetCell(1, 1))->Row->BrokerCode;
    view.SendMessage(WM_NOTIFY, view.Grid.GetDlgCtrlID(), reinterpret_cast<LPARAM>(&click));
    EXPECT_FALSE(view.SymbolMode);
    EXPECT_EQ(std::wstring(view.BrokerCode.GetString()), std::wstring(clicked.GetString()));
    ASSERT_TRUE(H.PumpUntil([&] {
        for (const std::string& r : BookRequests())
            if (r.rfind("64 " + std::string(CStringA(clicked).GetString()), 0) == 0)
                return true;
        return false;
    })) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return view.SymbolRows.count(_T("PETR4.BR")) == 1; }, 20000)) << H.LogText();
    EXPECT_TRUE(H.PumpUntil([&] { return TimeSalesSubscribed("PETR4.BR"); }));

    // A later reply that names a new symbol adds its row, but only the
    // first reply's symbols get their trades: the new row moves with the
    // 20-second replies alone.
    {
        CQuoteRplyMsg later;
        later.MsgType = MsgTypes::BookOfBrokersRplyMsg;
        auto* item = new CQuoteItem;
        item->Sym = "BBAS3.BR";
        qel::quote::BrokerCode(*item) = CStringA(clicked);
        item->BidSize = 100;
        item->BidPrice = 50.0;
        item->Valid1 = CQuoteItem::BidValid | CQuoteItem::AskValid;
        later.AddQuoteItem(item);
        frame->OnReplyMsg(&later);
    }
    EXPECT_EQ(view.SymbolRows.count(_T("BBAS3.BR")), 1u);
    H.PumpUntil([] { return false; }, 1500);
    EXPECT_FALSE(TimeSalesSubscribed("BBAS3.BR")) << QuoteRequests();
    view.Grid.Invalidate();
    qel::gui::PumpPending();
    EXPECT_TRUE(
        qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "book-of-brokers-by-broker.png").c_str())));
}

} // namespace
