// Putting a list control's items in an order its owner worked out (a sort
// by keys it ranked itself), all at once and without a comparison, and
// reading every item's data for it in one call.
#pragma once

#include "Platform/Gui/ListCtrl.h"

#include <span>
#include <vector>

// The list view's message for it (this system's own): wParam the count of
// items, lParam an array of as many item indexes, the first naming the item
// that comes first.
#define LVM_QEL_REORDERITEMS (LVM_FIRST + 240)
// The same for reading: lParam an LVQELITEMSDATA; the answer is how many
// items' data it read (fewer where the list ends, none for an owner-data
// list).
#define LVM_QEL_GETITEMSDATA (LVM_FIRST + 241)
struct LVQELITEMSDATA {
    int first = 0;           // the first item read
    int count = 0;           // how many, at most
    LPARAM* data = nullptr;  // room for `count`, filled in the list's order
};

// Puts the list's items in `order`: order[i] is the index of the item that
// comes i-th; their states, the selection mark and the hot item go with
// them. FALSE, nothing moved, unless `order` names every item once (an
// owner-data list keeps no items to move).
BOOL ReorderListItems(CListCtrl& list, const std::vector<int>& order);

// Every item's data (GetItemData of each), in the list's order; empty for
// a list without items or an owner-data list.
std::vector<LPARAM> ListItemsData(CListCtrl& list);
// The data of the items from `first`, at most `count` of them: fewer where
// the list ends (none when `first` is not an item).
std::vector<LPARAM> ListItemsData(CListCtrl& list, int first, int count);
// The same into `into`, room for as many items as it holds (a caller's own,
// for a few items read often): how many it read; the rest is left as it was.
int ListItemsData(CListCtrl& list, int first, std::span<LPARAM> into);
