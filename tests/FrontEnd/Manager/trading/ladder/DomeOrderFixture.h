// The ladder's order tests' fixtures: the window once the firm's
// destinations are in, and, for orders, the common submit path installed
// with a contract and a filled order form; message boxes are logged.
#pragma once

#include "DomeFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "peers/QelPeers.h"
#include "peers/QuoteWalk.h"

#include <functional>
#include <string>
#include <vector>

namespace dome_test {

inline std::vector<std::string> g_boxes;

inline std::string Text(const CString& text)
{
    return qel::WideToUtf8(text);
}

inline std::string WindowText(CWnd* wnd)
{
    CString text;
    if (wnd != nullptr)
        wnd->GetWindowText(text);
    return Text(text);
}

class DomeBar : public DomeWindow {
protected:
    void SetUp() override
    {
        DomeWindow::SetUp();
        g_boxes.clear();
        SuppressAppMessageBoxes(true);
        SetAppMessageBoxLog([](LPCTSTR line) { g_boxes.push_back(qel::WideToUtf8(line)); });
    }
    void TearDown() override
    {
        SetAppMessageBoxLog(nullptr);
        SuppressAppMessageBoxes(false);
        DomeWindow::TearDown();
    }
    // The window once the firm's destinations are in: its choosers hold them.
    CDomeView* OpenView()
    {
        CDomeFrame* frame = OpenWithRows(9);
        if (frame == nullptr || frame->m_View == nullptr
            || !H.PumpUntil([&] { return H.Global->FindPropDest(_T("FUTX"), _T('F')) != nullptr; }))
            return nullptr;
        frame->OnDestinationsChanged();
        return frame->m_View;
    }
    static void SetPrice(CDomeView& view, LPCTSTR text)
    {
        view.m_PriceSpinCombo.m_combo.SetCurSel(-1);
        view.m_PriceSpinCombo.m_combo.SetWindowText(text);
        view.UpdateBarState();
    }
    static void SelectType(CDomeView& view, LPCTSTR text)
    {
        view.m_PriceTypeCombo.SetCurSel(view.m_PriceTypeCombo.FindStringExact(-1, text));
        view.UpdateBarState();
    }
};

class DomeBarOrders : public DomeBar {
protected:
    CDomeView* Ready()
    {
        CDomeView* view = OpenView();
        if (view == nullptr)
            return nullptr;
        InstallOrderSend(*H.Global);
        if (!H.Global->SetOrderPriceFromText)
            InstallOrderPriceText(*H.Global);
        H.Global->ModalDialogHook = [](CDialog*) { return IDOK; };
        if (!H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A2") != nullptr; }))
            return nullptr;
        SetContract(*view->m_Frame, _T("ESH4"), 0.25, 2, 4742.25);
        m_quote->BidPrice = 4742.0;
        m_quote->AskPrice = 4742.5;
        m_quote->BidSize = m_quote->AskSize = 10;
        Fill(*view);
        return view;
    }
    static void Fill(CDomeView& v)
    {
        CDomeView* view = &v;
        view->m_AccountCombo.SetCurSel(-1);
        view->m_AccountCombo.SetWindowText(_T("DEMO-A2"));
        view->m_DestCombo.SetCurSel(view->m_DestCombo.FindStringExact(-1, _T("FUTX")));
        view->m_TifCombo.SetCurSel(view->m_TifCombo.FindStringExact(-1, _T("DAY")));
        view->m_QtyEdit.SetWindowText(_T("2"));
    }
    // A day order of the contract for DEMO-A2 to FUTX, straight to the
    // server as the ladder's frame sends it.
    bool SendContractOrder(CDomeView& view, char side, int type, double limit, double stop)
    {
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Instrument = 'F';
        order.Acct = "DEMO-A2";
        order.Sym = "ESH4";
        order.Side = side;
        order.Qty = 1;
        order.PriceType = type;
        order.LmtPrice = limit;
        order.StpPrice = stop;
        order.Tif = 'D';
        order.Dest = "FUTX";
        order.SourceThreadId = CGlobal::FrameIdOf(view.m_Frame);
        return H.Global->SendToServer(&order);
    }
    // Holds the market still with the contract's offer above `price`, so
    // that a buy there rests whatever the walk would have done next.
    ::testing::AssertionResult HoldOfferAbove(double price)
    {
        Peers.HoldMarket(true);
        CWalkQuote walk;
        if (!Peers.WalkQuote("ESH4", walk))
            return ::testing::AssertionFailure() << "no ESH4 in the market";
        if (walk.Ask <= price)
            return ::testing::AssertionFailure() << "the held offer " << walk.Ask << " is not above " << price;
        return ::testing::AssertionSuccess();
    }
    bool Boxed(const std::string& text) const
    {
        for (const std::string& line : g_boxes)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};


} // namespace dome_test
