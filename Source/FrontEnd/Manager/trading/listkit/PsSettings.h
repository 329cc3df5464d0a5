// The settings the position list windows (the position summaries, the
// options risk and the group risk windows) keep alike in their sections of
// the window-state file: the skin values and the row options, the keys of
// one window (not of the template "-0"), the font, the keys older windows
// left behind, the section a save goes to, and the totals bar's place.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/WinGdi.h"

#include <memory>

class CBaseFrame;
class CDC;
class CFont;
class CFrameWnd;
class CListCtrl;
class CPen;
class CPoint;
class CPositionTotalsBar;
class CPosRow;
class CQelHeaderCtrl;
class CWnd;

// The skin and list values the position summaries and the options risk
// window hold under the same keys and defaults.
struct CPsListSettings {
    int m_skinTheme = 100;
    COLORREF m_firstColor = RGB(24, 24, 24), m_secondColor = RGB(12, 12, 12), m_gridColor = RGB(45, 45, 45);
    COLORREF m_textColor = RGB(230, 230, 230), m_positiveColor = RGB(64, 255, 64), m_negativeColor = RGB(255, 72, 72);
    COLORREF m_longColor = RGB(88, 184, 254), m_shortColor = RGB(255, 72, 72);
    bool m_gridLines = true;
    int m_doubleClickAction = 1;
    int m_sortInterval = -1;
    bool m_restoreFilter = false;
    int m_totalRowPos = -1;

    // "SkinTheme", the eight colours "SkinFirstColor" to "SkinShortColor",
    // "SkinGridLines", "DoubleClkAct", "SortInterval", "RestoreFilter" and
    // "TotalRowPos" (`totalRowFallback` when absent).
    void ReadListSettings(const CString& section, const CString& ini, int totalRowFallback);
    // "SkinTheme" and the eight colours, in that order.
    void WriteSkin(const CString& section, const CString& ini) const;
};

// And what the position summary and the options risk window keep beyond
// it: the totals row's colour, the row colouring, the hidden rows in the
// totals, the totals in the status bar, the order confirmation and the
// column double-click.
struct CPsRowSettings : CPsListSettings {
    COLORREF m_totalColor = RGB(24, 24, 24);
    int m_colorRowBy = 0;
    bool m_colorRow = false;
    bool m_includeHidden = false;
    bool m_totalStatus = true;
    bool m_orderConfirm = true;
    bool m_columnDoubleClick = false;

    // The list values ("TotalRowPos" -1 when absent) and these.
    void ReadRowSettings(const CString& section, const CString& ini);
    // From "SkinTheme" to "ColDblClk" in the order the windows write them:
    // the skin, "SkinTotalColor", the numbers ("PosOnly" after "ColorRowBy"
    // when `positionsOnly` is given), "StartupFilter", "ColumnsConverted"
    // and "ColDblClk".
    void WriteRowSettings(const CString& section, const CString& ini, const CString& startupFilter,
                          const bool* positionsOnly) const;
};

// A window's own section, not a template ("-0").
bool IsWindowSection(const CString& section);
// The section a save writes: the window's own, or for the template
// (`toTemplate`) "<prefix>-0" when the window is the first of its layout
// ("<prefix>-1"); false when nothing is to be written.
bool SaveSection(const CString& own, bool toTemplate, LPCTSTR prefix, CString& section);
// The keys of one window, only for a window section: "LinkGroup" (with
// `linkGroup`), "Tabstop" and "Topmost" (applied at once).
void ReadWindowKeys(CBaseFrame& frame, const CString& section, const CString& ini, bool linkGroup);
void WriteWindowKeys(const CBaseFrame& frame, const CString& section, const CString& ini, bool linkGroup);
// The places of the request and the order dialogs ("RqDlgPos", "OeDlgPos",
// "x y"), only for a window section.
void ReadDialogPlaces(const CString& section, const CString& ini, CPoint& request, CPoint& order);
void WriteDialogPlaces(const CString& section, const CString& ini, const CPoint& request, const CPoint& order);
// The section's font (without one the application's) made the list's and
// the memory surface's, the header's own font dropped; false when there is
// neither.
bool ReadListFont(CWnd& view, CListCtrl& list, CQelHeaderCtrl& header, CDC& memDC, const CString& section,
                  const CString& ini, std::unique_ptr<CFont>& font);
// The list's font into the section (nothing without one).
void WriteListFont(CWnd& view, const CString& section, const CString& ini, CFont* font);
// Removes the keys that older windows kept in their sections.
void RemoveObsoleteKeys(const CString& section, const CString& ini);
// The totals bar docked at the top (0) or the bottom (1), hidden at any
// other place; then its one row (`totals`, none: only its height fitted)
// in view without scroll bars.
void PlaceTotalsBar(CFrameWnd& frame, CPositionTotalsBar& bar, int position, CPosRow* totals);
// The grid pen from the grid colour and the lists' background from the
// first colour, repainted (`update`: at once).
void ApplyListColours(CWnd& view, CListCtrl* list, CListCtrl* totals, COLORREF grid, COLORREF first, CPen& pen,
                      bool update);
