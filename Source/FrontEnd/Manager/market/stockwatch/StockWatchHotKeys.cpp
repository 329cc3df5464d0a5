// The stock watch's hot keys: the special actions of the window and the
// order hot keys of the selected row, an order for the row's symbol in the
// hot key's account (CRowHotKeys builds, checks and sends it). Values an
// order ticket would supply ("Current") are refused here; with the
// hot-key-to-ticket option an incomplete equity order opens a Level I
// window instead.
//
// An order hot key works on a copy of its row: forcing the repeat count or
// the currency never changes the program's table.
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/core/cache/SymbolPositions.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"

#include <vector>

namespace {

constexpr unsigned AlgoRight = 0x8000; // Features
constexpr unsigned AlgoRight5 = 0x2;   // Features5

} // namespace

void CStockWatchView::ExecuteSpecialHotKey(const CHotKeyRow& row) { RunHotKeyRow(row); }

void CStockWatchView::RunHotKeyRow(const CHotKeyRow& row)
{
    switch (row.Action) {
    case 13: OpenOrderEntry(_T("BUY")); break;
    case 14: OpenOrderEntry(_T("SELL")); break;
    case 15: OpenOrderEntry(_T("SSHRT")); break;
    case 19: CloseAllVisible(19); break;
    case 20: CloseAllVisible(20); break;
    case 21: CloseAllVisible(21); break;
    case 59: CloseAllVisible(59); break;
    case 58: CloseAllVisible(58); break;
    case 27: SetLinkSymbol(); break;
    case 30: SwitchToFocusWindow(); break;
    case 66: CancelSelectedOrders(32961); break;
    default: Global().ExecuteFrameCommand(row.Action, m_frame); break;
    }
}

void CStockWatchView::ExecuteHotKey(const CHotKeyRow* found)
{
    // A key whose row left the table when the hot key file was read again.
    if (found == nullptr) {
        ReportHotKeyError(_T("Hotkey does not exist."), nullptr);
        return;
    }
    // The send's own copy of the row: the table keeps its values.
    CHotKeyRow row(*found);
    SendHotKeyToDestinations(row, RowTarget(GetSingleSelectedRow()));
}

bool CStockWatchView::ExecuteHotKeyOrder(const CHotKeyRow& source, const CSwRow* selected, const CString& destOverride)
{
    CHotKeyRow row(source);
    return SendHotKeyOrder(row, RowTarget(selected), destOverride);
}

CRowHotKeys::TargetLookup CStockWatchView::RowTarget(const CSwRow* selected)
{
    // The row is found again by its key: a submit's boxes let rows change
    // or go.
    const CString key = selected != nullptr ? selected->QuoteKey : CString();
    const bool isText = selected != nullptr && selected->IsText != 0;
    return [this, key, isText, selected](CHotKeyTarget& target) {
        if (selected == nullptr)
            return false;
        // A row without a symbol of its own (a label, a blank row) has no
        // quote data, even when a label's text is a listed symbol's key.
        const auto found = isText ? m_symbolRows.end() : m_symbolRows.find(key);
        const CSwRow* listed =
            found != m_symbolRows.end() && !found->second.empty() ? found->second.front() : nullptr;
        target.Quote = listed != nullptr ? listed->Quote : nullptr;
        if (target.Quote != nullptr)
            target.Symbol = CString(target.Quote->Sym);
        target.AccountFromHotKey = true;
        return true;
    };
}

CString CStockWatchView::AlgoRefusal(char instrument) const
{
    const CStationCfg& station = Global().StationCfg;
    const bool algoRight = (station.Features & AlgoRight) != 0 || (station.Features5 & AlgoRight5) != 0;
    if (!algoRight)
        return _T("Trader not enabled for Algo hotkeys.");
    return instrument != 'E' ? CString(_T("Algo hotkeys are only supported for equity orders.")) : CString();
}

CRowHotKeyStyle CStockWatchView::HotKeyStyle() const
{
    CRowHotKeyStyle style;
    style.Tracking = "StockWatch-Hotkey";
    style.ConfirmWithDescription = true;
    style.BuiltDescription = true;
    style.LevelOneAlone = true;
    style.DefaultPriceWaivedByTicket = false;
    style.PositionAccountBelowTwo = true;
    return style;
}

CBaseFrame* CStockWatchView::CommandFrame() const { return m_frame; }

CWnd* CStockWatchView::GetDialogOwner() { return this; }

CString CStockWatchView::WindowCaption() const
{
    const CString caption = LoadResString(251);
    return caption.IsEmpty() ? CString(_T("Watchlist")) : caption;
}

CString CStockWatchView::PositionAccountOf(const CString& symbol) const
{
    const std::vector<CPositionItemEx*> positions = FindPositionsForSymbol(Global().Cache, CStringA(symbol), 0);
    return positions.empty() ? CString() : CString(positions.front()->Acct);
}

int CStockWatchView::ShowHotKeyBox(const CString& text, const CString& caption, UINT type)
{
    return MessageBox ? MessageBox(text, type) : ShowAppMessageBox(this, text, caption, type);
}
