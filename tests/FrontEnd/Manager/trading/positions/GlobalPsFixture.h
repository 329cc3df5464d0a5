// The global position summary tests' fixture: the position windows'
// fixture with helpers for the global window.
#pragma once

#include "PositionSummaryFixture.h"

#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsView.h"
#include "FrontEnd/Messages/PositionMsgs.h"

#include <functional>
#include <vector>

namespace pstest {

class GlobalPsTest : public PositionSummaryTest {
protected:
    CGlobalPsFrame* OpenGlobal()
    {
        Global.OpenGlobalPositionSummary();
        if (Global.Frames.IsEmpty())
            return nullptr;
        return dynamic_cast<CGlobalPsFrame*>(Global.Frames.GetTail());
    }
    static CGlobalPsView& GViewOf(CGlobalPsFrame* frame) { return *frame->View; }
    // The two position windows by name, each opener opening a new window
    // and giving its list.
    struct WindowOpener {
        const char* name;
        std::function<CListCtrl&()> open;
    };
    std::vector<WindowOpener> BothWindows()
    {
        return {
            {"position summary", [this]() -> CListCtrl& { return ViewOf(Open()).GetListCtrl(); }},
            {"global position summary", [this]() -> CListCtrl& { return GViewOf(OpenGlobal()).GetListCtrl(); }},
        };
    }
    // The list's rows as their "Acct" cells (a position row as "  " and its
    // symbol), top to bottom.
    static std::vector<std::wstring> Listed(CGlobalPsView& view)
    {
        std::vector<std::wstring> rows;
        for (int i = 0; i < view.GetListCtrl().GetItemCount(); ++i) {
            const CPosRow* row = view.RowAt(i);
            CString text = view.GetCellText(row, 1);
            if (!row->IsAccountRow && !row->IsSubtotalA && !row->IsSubtotalB)
                text = _T("  ") + view.GetCellText(row, 6);
            else if (row->IsSubtotalA)
                text = _T(" ") + text;
            rows.push_back(text.Std());
        }
        return rows;
    }
    // A pushed position of a new cached record.
    void Push(CGlobalPsView& view, const char* account, const char* sym, int position, char instrument = 'E')
    {
        CPositionItemEx& item = Position(account, sym, position, instrument);
        CPositionMsg msg;
        msg.Acct = account;
        msg.Sym = sym;
        msg.Instrument = instrument;
        view.OnPositionMsg(&msg, &item);
    }
    // Accounts B1 (IBM 100 in USD, SHOP 20 in CAD) and B2 (MSFT -50 in
    // USD), with the quotes' currencies of SHOP, RY (CAD), BP (GBP), SAP
    // (EUR) and BHP (AUD).
    void TwoAccountsInUsdAndCad()
    {
        Account("B1");
        Account("B2");
        Quote("SHOP").Currency = "CAD";
        Quote("RY").Currency = "CAD";
        Quote("BP").Currency = "GBP";
        Quote("SAP").Currency = "EUR";
        Quote("BHP").Currency = "AUD";
        Position("B1", "IBM", 100);
        Position("B1", "SHOP", 20);
        Position("B2", "MSFT", -50);
    }
    int IndexOf(CGlobalPsView& view, const std::wstring& acctCell)
    {
        const auto rows = Listed(view);
        const auto at = std::find(rows.begin(), rows.end(), acctCell);
        return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
    }
};

} // namespace pstest
