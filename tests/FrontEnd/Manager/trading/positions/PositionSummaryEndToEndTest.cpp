// The position summary against the peers: after the demo login the window
// opened from "&Windows" shows the demo positions with live prices, a fill
// changes a position at the cache's next recalculation, and a spread order
// the peers fill leg by leg shows in the Spreads tab with its members.
#include "../levelone/LevelOneFixture.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// The menu look-ups of the Level I tests, which open their window the same way.
using levelone_test::FindCommand;
using levelone_test::Popup;

class PositionSummaryWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallPositionSummaryWindow();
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
    CPositionSummaryFrame* OpenFromMenu()
    {
        CMenu* windows = Popup(H.Frame->GetMenu(), _T("&Windows"));
        const UINT command = FindCommand(windows, _T("&Position Summary"));
        EXPECT_NE(command, 0u);
        H.Frame->SendMessage(WM_COMMAND, command);
        for (POSITION pos = H.Global->Frames.GetHeadPosition(); pos != nullptr;)
            if (auto* frame = dynamic_cast<CPositionSummaryFrame*>(H.Global->Frames.GetNext(pos)))
                return frame;
        return nullptr;
    }
    const CPosRow* Row(CPositionSummaryView& view, LPCTSTR sym, LPCTSTR acct, wchar_t instrument = 'E')
    {
        return view.FindRow(CPosRowKey::ForPosition(sym, acct, instrument));
    }
    bool Send(COrderMsg& order) { return H.Global->SendToServer(&order); }
    // A new day market buy of DEMO-A2.
    static void MarketBuy(COrderMsg& order, const char* sym, int qty, const char* dest, int seqNo)
    {
        order.AddReason(MsgReasons::Create);
        order.Acct = "DEMO-A2";
        order.Sym = sym;
        order.Side = 'B';
        order.Qty = qty;
        order.PriceType = PriceTypes::Mkt;
        order.Tif = 'D';
        order.Dest = dest;
        order.SeqNo = seqNo;
    }

    CWinApp m_app{_T("PositionSummary")};
};

TEST_F(PositionSummaryWindow, ShowsTheDemoPositionsLiveAndFollowsFillsAndSpreads)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CPositionSummaryFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] {
        view.LoadRows(0);
        return Row(view, _T("AAPL"), _T("DEMO-A2")) && Row(view, _T("MSFT"), _T("DEMO-A2"))
            && Row(view, _T("SPY"), _T("DEMO-A3"));
    }));
    EXPECT_EQ(Row(view, _T("AAPL"), _T("DEMO-A2"))->Item->Position, 200);
    EXPECT_EQ(Row(view, _T("MSFT"), _T("DEMO-A2"))->Item->Position, -100);
    EXPECT_EQ(Row(view, _T("SPY"), _T("DEMO-A3"))->Item->Position, 50);
    EXPECT_EQ(view.GetCellText(Row(view, _T("MSFT"), _T("DEMO-A2")), 5), _T("(100)"));
    // The prices arrive live: the quote records bound, a last price shown.
    ASSERT_TRUE(H.PumpUntil([&] {
        const CPosRow* aapl = Row(view, _T("AAPL"), _T("DEMO-A2"));
        return aapl->QuoteRecord != nullptr && aapl->QuoteRecord->LastPrice > 0 && !view.GetCellText(aapl, 13).IsEmpty();
    }));

    // A fill: the row shows its new position at the next recalculation.
    COrderMsg buy;
    MarketBuy(buy, "AAPL", 100, "NSDQ", 901);
    ASSERT_TRUE(Send(buy));
    ASSERT_TRUE(H.PumpUntil([&] {
        H.Global->Cache.RecalcAll(false);
        const CPosRow* aapl = Row(view, _T("AAPL"), _T("DEMO-A2"));
        return aapl != nullptr && aapl->Item != nullptr && aapl->Item->Position == 300;
    }));

    // A spread, filled leg by leg: the Spreads tab lists it and its members.
    COrderMsg spread;
    MarketBuy(spread, "AAPL", 2, "OPTX", 902);
    spread.Instrument = 'O';
    for (const auto& [sym, side, ratio] : {std::tuple{"AAPL240119C185", 'B', 1}, std::tuple{"AAPL240119C190", 'S', 2}}) {
        auto* leg = new COrderLegItem;
        leg->LegInstrument = 'O';
        leg->LegSym = sym;
        leg->LegSide = side;
        leg->LegRatioQty = ratio;
        spread.LegList.Add(leg);
    }
    ASSERT_TRUE(Send(spread));
    const CString key = _T("AAPL_C_DEMO-A2_1");
    ASSERT_TRUE(H.PumpUntil([&] {
        CBaseCache::CStringMap<CPosRow>* members = nullptr;
        return H.Global->Cache.m_mapPosRows.Lookup(key, members) && members->GetCount() == 2;
    }));
    view.LoadRows(1);
    const CPosRow* row = view.FindRow(CPosRowKey::ForSpread(key));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] {
        H.Global->Cache.RecalcAll(false); // the members re-summed, then the frames told
        return row->Item->Executions == 2;
    })) << [&] {
        std::string text;
        CBaseCache::CStringMap<CPosRow>* members = nullptr;
        H.Global->Cache.m_mapPosRows.Lookup(key, members);
        for (POSITION pos = members->GetStartPosition(); pos != nullptr;) {
            CString k;
            CPosRow* m = nullptr;
            members->GetNextAssoc(pos, k, m);
            text += std::string(CStringA(k)) + " trades " + std::to_string(m->Trades.GetCount()) + " exes "
                + std::to_string(m->Item->Executions) + "; ";
        }
        return text + " spread " + std::to_string(row->Item->Executions);
    }();
    view.GetListCtrl().SetSelectionMark(row->ListIndex);
    view.ToggleSpread();
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 3);
    // The spread's position: 2 units (the first member with whole units).
    EXPECT_EQ(row->Item->Position, 2);
}

} // namespace
