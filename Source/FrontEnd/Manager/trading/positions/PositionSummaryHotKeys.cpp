// The position windows' hot keys: the special actions, the selected row as
// an order hot key's target and where the position windows' hot key orders
// differ (CRowHotKeys builds and sends them).
#include "FrontEnd/Manager/trading/positions/PsRowCommands.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"

void CPsRowCommands::ExecuteSpecialHotKey(const CHotKeyRow& row)
{
    switch (row.Action) {
    case 13: RunOrderCommand(IdBuy); break;
    case 14: RunOrderCommand(IdSell); break;
    case 15: RunOrderCommand(IdShort); break;
    case 19: SendViewCommand(33139); break;
    case 20: SendViewCommand(33142); break;
    case 21: SendViewCommand(33159); break;
    case 58: SendViewCommand(33320); break;
    case 59: SendViewCommand(33319); break;
    case 27: LinkSelectedSymbol(); break;
    case 30: SwitchToFocusWindow(); break;
    case 35: ToggleRowFilter(); break;
    case 66: CancelOrdersForRows(IdCancelOrders); break;
    default:
        if (CGlobal* global = CGlobal::Instance())
            global->ExecuteFrameCommand(row.Action, CommandFrame());
        break;
    }
}

CString CPsRowCommands::AlgoRefusal(char instrument) const
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return {};
    if (!global->HasAlgoOrderRight())
        return _T("Trader not enabled for Algo hotkeys.");
    return instrument == 'E' ? CString() : CString(_T("Algo hotkeys are only supported for equity orders."));
}

CRowHotKeyStyle CPsRowCommands::HotKeyStyle() const
{
    CRowHotKeyStyle style;
    style.Tracking = "PosSum-Hotkey";
    style.SendsOnceWithoutRepeat = false;
    // An option's confirmation names the contract as its quote does.
    style.ConfirmWithDescription = true;
    return style;
}

void CPsRowCommands::ExecuteHotKey(const CHotKeyRow* found)
{
    if (found == nullptr || CGlobal::Instance() == nullptr)
        return;
    if (RequiresHotKeyPosition()) {
        const CPosRow* single = GetSingleSelectedRow();
        if (single == nullptr || single->Item == nullptr || single->Item->Sym.IsEmpty() || single->Item->Acct.IsEmpty())
            return;
    }
    // The send's own copy of the row: the table keeps its values.
    CHotKeyRow row(*found);
    // The selected row is held by its key: a submit's boxes let rows change.
    CPosRowKey key;
    const bool selected = GetRowKey(GetSingleSelectedRow(), key);
    SendHotKeyToDestinations(row, [this, selected, &key](CHotKeyTarget& target) {
        const CPosRow* found = selected ? FindRow(key) : nullptr;
        if (found == nullptr)
            return false;
        target.Quote = found->QuoteRecord;
        if (const CPositionItemEx* item = found->Item) {
            target.Symbol = CString(item->Sym);
            target.HasAccount = true;
            target.Account = CString(item->Acct);
            target.Position = item->Position;
        }
        return true;
    });
}
