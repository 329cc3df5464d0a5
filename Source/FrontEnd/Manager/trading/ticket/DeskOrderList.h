// The list of desk orders a window works (Level 2, algo): a sorted combo
// box whose entries are "side qty (leaves) symbol price dest account -
// record id", the item data the record id.
#pragma once

#include "Platform/Core/String.h"

class CComboBox;
class COrderUpdateItem;
class COrderUpdateMsg;

CString DeskOrderEntryText(const COrderUpdateItem& order);
// The entry whose item data is `recordId`; -1 when none.
int FindDeskOrderEntry(CComboBox& box, int recordId);
// The order's entry selected, added first when the box has none.
void SelectDeskOrderEntry(CComboBox& box, const COrderUpdateItem& order);

// What an order update did to the list.
enum class DeskEntryChange {
    NotListed, // not a listed desk order: nothing changed
    Replaced,  // leaves remain: the entry shows the new figures
    Removed,   // done: an entry that was not selected is gone
    SelectedRemoved, // done: the selected entry is gone, nothing selected
};
// A listed order's entry replaced by its new text while it has leaves, else
// removed. A selection stays on the same order (the sorted list may move
// its entry).
DeskEntryChange ApplyDeskOrderUpdate(CComboBox& box, const COrderUpdateMsg& update, const COrderUpdateItem* record);
