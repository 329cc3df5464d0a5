// The options risk view's hot keys: the window-command actions and the
// order hot keys of the selected row, an order for the row's underlying in
// the row's account (CRowHotKeys builds, checks and sends it).
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/core/cache/SymbolPositions.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskFrame.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"

#include <vector>

void COptionsRiskView::RunWindowCommand(int action)
{
    switch (action) {
    case 13:
    case 14:
    case 15: break; // no order form to open here
    case 27: SetLinkSymbol(); break;
    case 30: SwitchToFocusWindow(); break;
    case 35: Filter.Toggle(); break;
    default:
        if (CGlobal* global = CGlobal::Instance())
            global->ExecuteFrameCommand(action, m_frame);
        break;
    }
}

void COptionsRiskView::ExecuteSpecialHotKey(const CHotKeyRow& row) { RunWindowCommand(row.Action); }

void COptionsRiskView::ExecuteHotKey(const CHotKeyRow* row) { SendHotKey(row); }

void COptionsRiskView::SendHotKey(const CHotKeyRow* found)
{
    if (found == nullptr)
        return;
    // The send's own copy of the row: the table keeps its values.
    CHotKeyRow row(*found);
    const CPosRow* selected = SingleSelectedRow();
    SendHotKeyToDestinations(row, RowTarget(selected != nullptr ? selected->Text : CString(), selected != nullptr));
}

bool COptionsRiskView::SendHotKeyForRow(CHotKeyRow& row, const CPosRow* selected, const CString& destOverride)
{
    return SendHotKeyOrder(row, RowTarget(selected != nullptr ? selected->Text : CString(), selected != nullptr),
                           destOverride);
}

CRowHotKeys::TargetLookup COptionsRiskView::RowTarget(const CString& key, bool selected)
{
    // The row is found again by its key: a submit's boxes let rows go. A
    // blank row has no key and no quote: it is selected, with no quote data.
    return [this, key, selected](CHotKeyTarget& target) {
        if (selected && key.IsEmpty())
            return true;
        CPosRow* row = selected ? FindRow(key) : nullptr;
        if (row == nullptr || row->ListIndex < 0)
            return false;
        target.Quote = QuoteOf(*row);
        if (target.Quote != nullptr)
            target.Symbol = CString(target.Quote->Sym);
        if (const CItemInfo* item = row->ItemInfo; item != nullptr && !item->Underlying.IsEmpty()) {
            target.HasAccount = true;
            target.Account = item->Acct;
            target.Position = item->NetPosition;
        }
        return true;
    };
}

CString COptionsRiskView::AlgoRefusal(char) const { return _T("Algo hotkeys are not supported for options."); }

CRowHotKeyStyle COptionsRiskView::HotKeyStyle() const
{
    CRowHotKeyStyle style;
    style.Tracking = "OptRisk-Hotkey";
    style.OptionDefaultPrices = false;
    style.FutureDefaultQty = false;
    style.ConfirmWithDescription = true;
    style.EmptyMeansDefault = true;
    style.PositionAccountBelowTwo = true;
    style.MultiDestinationLists = true;
    return style;
}

CBaseFrame* COptionsRiskView::CommandFrame() const { return m_frame; }

CString COptionsRiskView::WindowCaption() const
{
    const CString caption = LoadResString(optrisk::MenuId);
    return caption.IsEmpty() ? CString(_T("Options Risk")) : caption;
}

CString COptionsRiskView::PositionAccountOf(const CString& symbol) const
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return {};
    const std::vector<CPositionItemEx*> positions = FindPositionsForSymbol(global->Cache, CStringA(symbol), 0);
    return positions.empty() ? CString() : CString(positions.front()->Acct);
}
