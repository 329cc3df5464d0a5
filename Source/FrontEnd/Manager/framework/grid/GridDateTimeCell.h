// CGridCellDateTime: a cell holding a point in time, shown as the locale's
// time of day (DTS_TIMEFORMAT) or date (style 0). A click opens
// CInPlaceDateTime, a picker over the cell: a time cell's picker edits the
// time of day on a 24-hour clock ("HH:mm:ss"), a date cell's the date. The
// picked value goes into the cell and its text, in the cell's own format,
// to the grid through LVN_ENDLABELEDITW.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCell.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/DateTimeCtrl.h"

#include <memory>

class CGridCellDateTime : public CGridCell {
    DECLARE_DYNCREATE(CGridCellDateTime)
public:
    CGridCellDateTime();
    explicit CGridCellDateTime(DWORD dwStyle);

    void Init(DWORD dwStyle);
    // Stores the time and, for the two known styles, rewrites the text.
    void SetTime(CTime time);
    CTime* GetTime() { return &Time; }
    DWORD GetStyle() const { return Style; }
    // The text a cell of the style shows for a time; false for a style that
    // shows neither the time nor the date.
    static bool FormatTime(const CTime& time, DWORD dwStyle, CString& text);

    CWnd* GetEditWnd() const override { return EditWnd; }
    CSize GetCellExtent(CDC* pDC) override;
    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar) override;
    void EndEdit() override;

protected:
    CTime Time;
    DWORD Style = 0;
    // Lives as long as the cell: a picker still open when the grid deletes
    // its cells (the grid's window goes after them) writes nothing back.
    std::shared_ptr<int> Alive = std::make_shared<int>(0);
};

class CInPlaceDateTime : public CDateTimeCtrl {
public:
    CInPlaceDateTime(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn, COLORREF crFore,
        COLORREF crBack, CTime* pTime, UINT nFirstChar, const CString& sInitText, DWORD cellStyle,
        std::weak_ptr<int> cellAlive);
    ~CInPlaceDateTime() override;

    void EndEdit();
    UINT GetLastChar() const { return LastChar; }

protected:
    void PostNcDestroy() override;

    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    void LeaveToGrid(UINT nChar);

    CTime* TimePtr;
    // Expired once the cell the picker edits is gone.
    std::weak_ptr<int> CellAlive;
    int Row;
    int Col;
    UINT LastChar = 0;
    // The cell's colours, kept as the grid hands them over (the picker
    // draws in its own).
    [[maybe_unused]] COLORREF ForeClr;
    [[maybe_unused]] COLORREF BackClr;
    bool KeyDownSeen = false;
    CString InitText;
    DWORD CellStyle;
    bool Ending = false;
};
