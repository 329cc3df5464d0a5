// Inside the list view control: its state and what its parts (messages,
// layout and painting, input) share. Rows are held by index, never by
// pointer: every handler that notifies the parent looks the state up again
// afterwards, since the parent may have changed or destroyed the control.
#pragma once

#include "Platform/Gui/detail/CommonControlHost.h"

#include <set>

namespace qel::gui::detail {

// A sub-item whose text was never set is asked for by LVN_GETDISPINFO, as
// Windows asks it: an item inserted with callback text needs no
// LPSTR_TEXTCALLBACK per sub-item.
struct LvSubItem {
    CString text;
    bool textCallback = false;
    bool textSet = false;
    int image = I_IMAGENONE;
};

struct LvItem {
    CString text;
    bool textCallback = false;
    int image = 0;
    LPARAM lParam = 0;
    UINT state = 0;
    int indent = 0;
    // Columns 1..n (index 0 is column 1); shorter when the rest are empty.
    std::vector<LvSubItem> subs;
};

// What the list keeps of a column besides the header's item (title, width,
// order live in the header).
struct LvColumn {
    int fmt = LVCFMT_LEFT;
    int subItem = 0;
    int image = 0;
    int cxMin = 0;
};

struct ListViewState : ControlState {
    HWND header = nullptr;
    std::vector<LvItem> items;
    std::vector<LvColumn> columns;
    bool ownerData = false;
    // Owner data: the row count and the states the control keeps itself.
    int odCount = 0;
    std::set<int> odSelected;
    int odFocus = -1;

    DWORD exStyle = 0;
    UINT callbackMask = 0;
    COLORREF bkColor = CLR_DEFAULT;
    COLORREF textColor = CLR_DEFAULT;
    COLORREF textBkColor = CLR_DEFAULT;
    HIMAGELIST imageNormal = nullptr;
    HIMAGELIST imageSmall = nullptr;
    HIMAGELIST imageState = nullptr;
    int top = 0;      // first row shown
    int scrollX = 0;  // pixels scrolled to the right
    int mark = -1;    // selection mark (anchor of shift selections)
    int hot = -1;
    DWORD hoverTime = static_cast<DWORD>(-1);
    DWORD iconSpacing = 0;

    // Mouse: a press waits for a release (click) or a drag.
    enum class Press { None, Left, Right } press = Press::None;
    int pressItem = -1;
    POINT pressPoint{0, 0};
    // A press on one of several selected items deselects the others at the
    // release, unless it became a drag.
    bool deferSelect = false;
    // A click on the label of the focused, selected item edits it after the
    // double-click time, unless a double click comes first.
    bool editPending = false;
    int editPendingItem = -1;

    HWND edit = nullptr;
    int editItem = -1;

    CString search;   // type-ahead
    DWORD searchTime = 0;

    bool deletingAll = false;
    bool sorting = false;
    // Rows were inserted since the scroll bars were last set: they are set
    // once, at the control's next message that is not about single rows, or
    // when the caller returns to the event loop (a posted reminder), not once
    // per row of a batch.
    bool barsPending = false;
    bool settingBars = false;   // inside UpdateScrollBars
    bool barsAgain = false;     // the room changed while the bars were set

    int Count() const { return ownerData ? odCount : static_cast<int>(items.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    int ColumnCount() const { return static_cast<int>(columns.size()); }
};

constexpr UINT_PTR kEditTimer = 0x4C56;

ListViewState* ListState(HWND hwnd);
DWORD Style(HWND hwnd);
bool IsReport(HWND hwnd);

// ------------------------------------------------------------ items, states
// The item's state bits (selection and focus kept by the control, the rest
// of the callback mask asked from the parent).
UINT ItemState(HWND hwnd, ListViewState& s, int item, UINT mask);
// Changes the state bits of mask with LVN_ITEMCHANGING / LVN_ITEMCHANGED;
// false when refused or nothing is left of the control or item.
bool ChangeState(HWND hwnd, int item, UINT state, UINT mask);
// Every item (item -1): one notification for owner data, one per item else.
bool ChangeAllStates(HWND hwnd, UINT state, UINT mask);
int FocusedItem(const ListViewState& s);
int SelectedCount(const ListViewState& s);
int NextItem(HWND hwnd, ListViewState& s, int start, UINT flags);

// Text, image and data of an item or sub-item, asking LVN_GETDISPINFO for
// callbacks and owner data.
struct LvDisplay {
    CString text;
    int image = I_IMAGENONE;
    LPARAM lParam = 0;
    int indent = 0;
};
LvDisplay ItemDisplay(HWND hwnd, ListViewState& s, int item, int subItem, UINT mask);
bool SetItemText(HWND hwnd, int item, int subItem, LPCTSTR text);

// ------------------------------------------------------ layout and drawing
int HeaderHeight(HWND hwnd, const ListViewState& s);
int RowHeight(HWND hwnd, const ListViewState& s);
int RowsPerPage(HWND hwnd, const ListViewState& s);
int ColumnWidth(const ListViewState& s, int column);
// Columns in display order.
std::vector<int> DisplayOrder(const ListViewState& s);
int TotalWidth(const ListViewState& s);
// The left edge of a column in client coordinates (scrolled).
int ColumnLeft(const ListViewState& s, int column);
// Parts of a row's first column: state image, icon and label.
struct LvRowLayout {
    RECT bounds;   // the row: every column
    RECT state;    // check box / state image (empty when none)
    RECT icon;     // small image (empty when none)
    RECT label;    // the rest of column 0
};
LvRowLayout RowLayout(HWND hwnd, ListViewState& s, int item);
bool ItemRect(HWND hwnd, ListViewState& s, int item, int code, RECT* out);
bool SubItemRect(HWND hwnd, ListViewState& s, int item, int subItem, int code, RECT* out);
int HitTest(HWND hwnd, ListViewState& s, LVHITTESTINFO& info, bool subItems);
void Paint(HWND hwnd, ListViewState& s);
void Layout(HWND hwnd, ListViewState& s);
void UpdateScrollBars(HWND hwnd, ListViewState& s);
// The scroll bars a batch of inserts left pending (nothing when none).
void FlushPendingScrollBars(HWND hwnd, ListViewState& s);
// The reminder a batch of inserts posts to the control.
UINT PendingScrollBarsMessage();
void InvalidateItem(HWND hwnd, ListViewState& s, int item);
int AutoColumnWidth(HWND hwnd, ListViewState& s, int column, bool useHeader);
HIMAGELIST CreateDragImage(HWND hwnd, ListViewState& s, int item, POINT* origin);

// ------------------------------------------------------ scrolling, input
void ScrollTo(HWND hwnd, ListViewState& s, int top, int x);
bool EnsureVisible(HWND hwnd, ListViewState& s, int item, bool partialOk);
LRESULT OnInput(HWND hwnd, ListViewState& s, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT OnScroll(HWND hwnd, ListViewState& s, UINT msg, WPARAM wParam);
// Header notifications: forwarded to the parent, clicks become LVN_COLUMNCLICK.
LRESULT OnHeaderNotify(HWND hwnd, ListViewState& s, NMHDR* hdr);
HWND EditLabel(HWND hwnd, int item);
void CancelEdit(HWND hwnd, ListViewState& s, bool cancelled);
int FindItem(HWND hwnd, ListViewState& s, int start, const LVFINDINFO& find);

} // namespace qel::gui::detail
