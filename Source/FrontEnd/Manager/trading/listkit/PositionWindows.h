// What the list windows over positions and risk items (the position
// summaries, the options risk and the group risk windows) share beyond their
// rows: the one-row totals bar, the saved place and control bars, the
// one-symbol quote request, the sort tick, the menu bar toggle, the keeping
// of the totals list in step with the view's list and the settings values of
// their sections.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "Platform/Core/GlobalMemory.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/ControlBar.h"

#include <functional>
#include <memory>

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

// The totals bar of a view that keeps its totals row (m_totalsRow), its
// font (m_font) and draws its rows (DrawRow(list, draw)): the bar's row,
// font and painting are the view's. Nothing without the view.
template <class TView>
class CViewTotalsBar : public CPositionTotalsBar {
public:
    // The list's one item: the view's totals row.
    void ResetTotalsRow()
    {
        if (View != nullptr)
            CPositionTotalsBar::ResetTotalsRow(&View->m_totalsRow);
    }
    // The view's font on the list, the bar's height from it.
    void ApplyFont()
    {
        if (View != nullptr)
            CPositionTotalsBar::ApplyFont(View->m_font.get());
    }
    TView* View = nullptr;

protected:
    void DrawTotals(NMLVCUSTOMDRAW* draw) override
    {
        if (View != nullptr)
            View->DrawRow(List, draw);
    }
};

// A quote request for one symbol on behalf of the frame.
void RequestFrameSymbolQuote(CBaseFrame& frame, const CString& symbol, wchar_t instrument);
// The timer mask of a SortInterval (0 to 5: 5, 10, 15, 30, 60, 300 s); 0
// for none.
int SortIntervalMask(int interval);
// The totals list follows the view's list: the filler's width or every
// width, and the horizontal scroll position.
void SyncTotalsList(CListCtrl& list, CListCtrl* totals, int columns, int filler, bool fillerOnly);
// The totals list scrolled sideways to the view's list's place, its scroll
// bars hidden (after the user scrolled the view).
void AlignTotalsScroll(CListCtrl& list, CListCtrl* totals);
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
// Ends the drag of a picture from BeginRowDragImage and lets it go (none:
// nothing).
void EndRowDragImage(std::unique_ptr<CImageList>& image);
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
