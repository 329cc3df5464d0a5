// What the list windows over positions and risk items (the position
// summaries, the options risk and the group risk windows) share beyond their
// rows: the one-row totals bar, the saved place and control bars, the
// one-symbol quote request, the sort tick, the menu bar toggle, the keeping
// of the totals list in step with the view's list and the settings values of
// their sections.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Core/GlobalMemory.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/ControlBar.h"

#include <functional>

class CDC;
class CBaseFrame;
class CFont;
class CFrameWnd;
class CImageList;
class CPosRow;
class CPositionItemEx;
class CRowFilter;
class CSettings;
struct NMLVCUSTOMDRAW;

// The frame's one-row list of the view's totals row (dialog 289, list
// 1759); each window draws the row with its own painter.
class CPositionTotalsBar : public CDialogBar {
public:
    BOOL Create(CWnd* parent, DWORD alignment, UINT barId = 502);
    void ResetTotalsRow(CPosRow* totals);
    void ApplyFont(CFont* font);
    void FitHeight();
    CQelListCtrl List;

protected:
    virtual void DrawTotals(NMLVCUSTOMDRAW* draw) = 0;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

// "WindowPos" of a section ("left top right bottom"); false when it holds
// no rectangle.
bool ReadWindowPlace(const CString& section, const CString& ini, CRect& rect);
// "ControlBars" ("title,menu,0,status") or, without it, "ShowTitle",
// "ShowMenu" and "ShowStatus" (1 each) into the frame's flags.
void ReadFrameBars(CBaseFrame& frame, const CString& ini);
// The frame's bars as "ControlBars" ("title,menu,0,status"; 0 each while
// the frame is not created) into a section.
void WriteFrameBars(CBaseFrame& frame, const CString& section, const CString& ini);
// The window's rectangle (with the frame's size adjustment) into its own
// section and the template.
void SaveWindowPlace(CBaseFrame& frame, LPCTSTR templateSection);
// Before creation: the frame's size from its section's "WindowPos" (else
// width x height, or, with 0 x 0, the size the frame is created with) and
// its place, unless the section is a template ("-0") and the frame is not
// the first of its kind (it keeps the cascaded place). True when the place
// is to be taken (`at`).
bool TakeSavedPlace(CBaseFrame& frame, CREATESTRUCT& cs, int width, int height, bool firstOfKind, CPoint& at);
// After creation: the requested size, and the place when `place`.
void ApplySavedPlace(CBaseFrame& frame, bool place, CPoint at);
// The frame registered for the position messages of every cached account.
void RegisterAccountPositions(CBaseFrame& frame);
// A key message through the hot key table's accelerators to the view (a
// key's auto-repeat is not translated); true when it became a command.
bool TranslateViewHotKey(CWnd* view, MSG* msg);
// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Left and Ctrl+Right: the next or the
// previous window gets the focus; true when the key was one of them.
bool CycleWindowsByKey(CBaseFrame& frame, MSG* msg);
// A quote request for one symbol on behalf of the frame.
void RequestFrameSymbolQuote(CBaseFrame& frame, const CString& symbol, wchar_t instrument);
// The timer mask of a SortInterval (0 to 5: 5, 10, 15, 30, 60, 300 s); 0
// for none.
int SortIntervalMask(int interval);
// Shows the menu resource, or takes the shown menu away.
void ToggleFrameMenu(CFrameWnd& frame, UINT menuId);
// The totals list follows the view's list: the filler's width or every
// width, and the horizontal scroll position.
void SyncTotalsList(CListCtrl& list, CListCtrl* totals, int columns, int filler, bool fillerOnly);
// The view's column order into the totals list.
void CopyColumnOrder(CListCtrl& list, CListCtrl* totals, int columns);

// Renumbers the list's rows (their ListIndex), handing each row and its
// index to `index`; repaints one row.
void RenumberListRows(CListCtrl& list, const std::function<void(CPosRow& row, int at)>& index);
void RepaintListRow(CListCtrl& list, int listIndex);
// The key under which a view indexes its rows by symbol: "SYM-I" with the
// position's instrument character.
CString PosSymbolKey(const CPositionItemEx& position);

// A header click: the same column turns the direction, another starts
// ascending (its auto-sort mark moved when the window re-sorts); the
// header shows the choice.
void ChooseSortColumn(CQelHeaderCtrl& header, int position, int sortInterval, int& column, bool& ascending);

// Copy: the header's titles (when `title` is given), the totals line (when `totals` is given) and
// the selected rows, over the visible columns in display order without the
// filler (the last of `columns`), tabs between cells, lines ended by CR LF.
CString ListCopyText(CListCtrl& list, int columns, const std::function<CString(int position)>& title,
                     const std::function<CString(int position)>& totals,
                     const std::function<CString(int item, int position)>& cell);
// The text as a movable CF_UNICODETEXT block (nullptr when memory runs out).
HGLOBAL UnicodeTextBlock(const CString& text);
// The text on the clipboard as CF_UNICODETEXT.
void CopyTextToClipboard(const CString& text);
void SelectAllListRows(CListCtrl& list);

// Add/Replace Filter: the cell's text (a number column also its number)
// becomes the condition of `key`, its column marked and the filter
// modified; false when the column takes no condition, the cell is empty or
// its text could not be read back from a filter file.
bool AddCellCondition(CRowFilter& filter, int key, const CString& text, double number);
// A column's width at a divider double-click: the widest of `count` texts
// in `font` (none: the context's own) plus 12 pixels.
int WidestTextWidth(CDC& dc, CFont* font, int count, const std::function<CString(int index)>& text);
// The picture of a row moved by a drag from `item`: its hot spot at (8, 8),
// shown over the desktop at the list's client point; null when the list
// gives none. The caller owns it and ends the drag.
CImageList* BeginRowDragImage(CListCtrl& list, int item, CPoint clientPoint);
// Details: the trade monitor of the row's account and symbol (from the
// template "SingleMonitor-0") for an equity, future, option or forex
// position; nothing for other rows.
void OpenPositionDetails(const CPosRow* row);

// Section values.
COLORREF ReadSectionColour(const CString& section, LPCTSTR key, LPCTSTR fallback, const CString& ini);
bool ReadSectionPoint(const CString& section, LPCTSTR key, const CString& ini, CPoint& point);
void WriteSectionInt(const CString& section, LPCTSTR key, int value, const CString& file);
void WriteSectionPoint(const CString& section, LPCTSTR key, const CPoint& point, const CString& file);
// The allocation values of ".\$QelGlobal.ini" that every save writes.
void WriteAllocationSettings(const CSettings& settings);
