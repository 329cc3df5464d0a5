/*
 * Keeps a combo box of orders in step with order updates. Each entry carries its order's record id
 * as item data, and that id, not the index or the text, identifies the entry. Entries are added
 * when first selected; an update then replaces or deletes the one it concerns and reports which
 * happened, while updates for unlisted orders change nothing.
 */
#include "FrontEnd/Manager/trading/ticket/DeskOrderList.h"

#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"

QEL_USE_RESOURCES(Ticket);

CString QelGuiOrderSideCodeToString(TCHAR code);

// The quantity comes first and the open rest in brackets: 500 with 200 left reads "500 (200)". The
// text is a snapshot, so an update has to rebuild the entry.
CString DeskOrderEntryText(const COrderUpdateItem& order)
{
    CString text;
    text.Format(L"%s %d (%d) %s %s %s %s - %d", QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)).GetString(),
                order.Qty, order.LvsQty, CString(order.Sym).GetString(), FormatOrderText(order).GetString(),
                CString(order.Dest).GetString(), CString(order.Acct).GetString(), order.RecordId);
    return text;
}

int FindDeskOrderEntry(CComboBox& box, int recordId)
{
    for (int i = 0; i < box.GetCount(); ++i)
        if (static_cast<int>(box.GetItemData(i)) == recordId)
            return i;
    return -1;
}

void SelectDeskOrderEntry(CComboBox& box, const COrderUpdateItem& order)
{
    int entry = FindDeskOrderEntry(box, order.RecordId);
    if (entry < 0) {
        entry = box.AddString(DeskOrderEntryText(order));
        if (entry >= 0)
            box.SetItemData(entry, static_cast<DWORD_PTR>(order.RecordId));
    }
    box.SetCurSel(entry);
}

DeskEntryChange ApplyDeskOrderUpdate(CComboBox& box, const COrderUpdateMsg& update, const COrderUpdateItem* record)
{
    const int entry = FindDeskOrderEntry(box, update.RecordId);
    if (entry < 0)
        return DeskEntryChange::NotListed;
    // The selection is remembered by record id because deleting and adding shift indexes: with
    // entry 3 selected, deleting entry 1 moves it to 2.
    const int selected = box.GetCurSel();
    const int selectedId = selected >= 0 ? static_cast<int>(box.GetItemData(selected)) : 0;
    box.DeleteString(static_cast<UINT>(entry));
    // Replacement needs both an open quantity and the record to build the text from; otherwise the
    // entry goes.
    if (update.LvsQty > 0 && record != nullptr) {
        const int added = box.AddString(DeskOrderEntryText(*record));
        if (added >= 0)
            box.SetItemData(added, static_cast<DWORD_PTR>(record->RecordId));
        // If the replaced entry was itself the selected one, the search finds its new version
        // under the same id.
        box.SetCurSel(selected >= 0 ? FindDeskOrderEntry(box, selectedId) : -1);
        return DeskEntryChange::Replaced;
    }
    if (entry != selected) {
        box.SetCurSel(selected >= 0 ? FindDeskOrderEntry(box, selectedId) : -1);
        return DeskEntryChange::Removed;
    }
    // The selected order is gone, so nothing is selected, and the separate result lets the caller
    // tell this from the loss of another entry.
    box.SetCurSel(-1);
    return DeskEntryChange::SelectedRemoved;
}
