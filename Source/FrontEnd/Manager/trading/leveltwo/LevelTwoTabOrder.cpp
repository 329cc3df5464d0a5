// The Level 2 window's tab order: the order entry controls in the order of
// the OES-LevelTwo tab order setting, and where Tab goes from the symbol box.
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"

namespace {
constexpr int SymbolIndex = 2;
constexpr int PriceIndex = 3;
// The order entry bar's price control.
constexpr UINT PriceControlId = 1278;

// The order entry bar's control of each index (0: none there).
UINT OrderEntryControl(int index)
{
    switch (index) {
    case 1: return IDC_L2_QTY;
    case PriceIndex: return PriceControlId;
    case 4: return IDC_L2_ACCOUNT;
    case 5: return IDC_L2_DEST;
    case 9: return IDC_L2_TIF;
    case 10: return IDC_L2_PREF;
    case 12: return IDC_L2_CLEAR;
    case 13: return IDC_L2_CANCEL_LAST;
    case 14: return IDC_L2_POSITION;
    case 15: return IDC_L2_LOCK;
    case 16: return IDC_L2_BUY;
    case 17: return IDC_L2_SELL;
    case 18: return IDC_L2_SHORT;
    case 19: return IDC_L2_COMMISSION;
    case 20: return IDC_L2_STATION;
    case 21: return IDC_L2_DISPLAY_QTY;
    case 22: return IDC_L2_EXEMPT;
    case 23: return IDC_L2_COVER;
    case 24: return IDC_L2_CURRENCY;
    default: return 0;
    }
}

void SetTabStop(CWnd& control, bool tabStop)
{
    control.ModifyStyle(tabStop ? 0 : WS_TABSTOP, tabStop ? WS_TABSTOP : 0);
}
} // namespace

// Null means that the index has no control at present, and ApplyTabOrder skips such an entry. Each
// bar's window handle is tested first, because GetDlgItem needs a window that exists.
CWnd* CLevelTwoView::GetTabOrderControl(int index) const
{
    if (Frame == nullptr)
        return nullptr;
    if (index == SymbolIndex)
        return Frame->LevelOneBar.GetSafeHwnd() != nullptr ? Frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL) : nullptr;
    const UINT id = OrderEntryControl(index);
    if (id == 0 || Frame->OrderEntryBar.GetSafeHwnd() == nullptr)
        return nullptr;
    return Frame->OrderEntryBar.GetDlgItem(id);
}

void CLevelTwoView::SetPriceTabStop(bool tabStop)
{
    CWnd* price = GetTabOrderControl(PriceIndex);
    if (price == nullptr)
        return;
    // The price box inside the spin box, and the edit inside that.
    for (CWnd* inner = price->GetWindow(GW_CHILD); inner != nullptr; inner = inner->GetWindow(GW_HWNDNEXT))
        SetTabStop(*inner, tabStop);
}

// One pass reorders the bar and notes the neighbours of the symbol box for TabFromSymbol, which
// uses FirstTabWnd for Shift+Tab and LastTabWnd for Tab. With the pairs {1,1}, {2,1}, {3,0}, {4,1}
// and all controls present, Shift+Tab goes to the quantity box and Tab to the account box, as the
// price control is no stop.
void CLevelTwoView::ApplyTabOrder()
{
    HasTabStops = TabStopWrap = false;
    FirstTabWnd = LastTabWnd = nullptr;
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    CWnd* previous = nullptr;
    CWnd* firstStop = nullptr;
    CWnd* lastStop = nullptr;
    bool symbolSeen = false, symbolStop = false;
    for (const auto& pair : global->Settings.LevelTwoTabOrder) {
        const int index = pair[0];
        // A negative flag leaves the control as it is, while 0 still places it in the order but
        // takes its tab stop away.
        if (index < 0 || pair[1] < 0)
            continue;
        CWnd* control = GetTabOrderControl(index);
        if (control == nullptr)
            continue;
        const bool tabStop = pair[1] != 0;
        if (index == SymbolIndex) {
            // This is still null when no stop precedes the symbol box; the wrap at the end fills
            // it in.
            FirstTabWnd = lastStop;
            symbolSeen = true;
            symbolStop = tabStop;
            continue;
        }
        // Dialog tabbing follows the z-order of the siblings, so each control goes right behind
        // the one before it and the first goes to the top.
        control->SetWindowPos(previous != nullptr ? previous : &CWnd::wndTop, 0, 0, 0, 0,
                              SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control;
        SetTabStop(*control, tabStop);
        if (index == PriceIndex)
            SetPriceTabStop(tabStop);
        if (!tabStop)
            continue;
        if (firstStop == nullptr)
            firstStop = control;
        lastStop = control;
        if (symbolSeen && LastTabWnd == nullptr)
            LastTabWnd = control;
    }
    HasTabStops = firstStop != nullptr;
    TabStopWrap = symbolStop && !HasTabStops;
    if (!symbolStop) {
        // With both null, TabFromSymbol falls back to the neighbour of the account box, provided
        // HasTabStops is set.
        FirstTabWnd = LastTabWnd = nullptr;
        return;
    }
    // The order wraps around: with the symbol box first, Shift+Tab goes to the last stop; with it
    // last, Tab goes to the first. Both stay null when the bar has no stop.
    if (FirstTabWnd == nullptr)
        FirstTabWnd = lastStop;
    if (LastTabWnd == nullptr)
        LastTabWnd = firstStop;
}
