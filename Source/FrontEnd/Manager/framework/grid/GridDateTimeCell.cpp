/*
 * Shows a point in time as cell text and lets the user change it in a picker window laid over the
 * cell. A click runs Edit, which hands the picker a pointer to the cell's Time and a weak
 * reference to Alive. Losing the focus ends the edit: the keys that close the picker record
 * themselves and give the focus to the grid, so they reach EndEdit through OnKillFocus as well.
 * EndEdit writes the value back, reports the text and posts the close, after which the picker
 * deletes itself.
 */
#include "FrontEnd/Manager/framework/grid/GridDateTimeCell.h"

#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/framework/grid/InPlaceEdit.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNCREATE(CGridCellDateTime, CGridCell)

namespace {

bool IsTimeCell(DWORD style)
{
    // Compares the whole style, not one bit: DTS_TIMEFORMAT combined with a further flag is not a
    // time cell.
    return style == DTS_TIMEFORMAT;
}

} // namespace

CGridCellDateTime::CGridCellDateTime() : Time(CTime::GetCurrentTime()) {}

CGridCellDateTime::CGridCellDateTime(DWORD dwStyle)
{
    Init(dwStyle);
}

void CGridCellDateTime::Init(DWORD dwStyle)
{
    Style = dwStyle;
    SetTime(CTime::GetCurrentTime());
    SetFormat(DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

bool CGridCellDateTime::FormatTime(const CTime& time, DWORD dwStyle, CString& text)
{
    // For another style the caller's text stays untouched, so SetTime stores the time but leaves
    // the old cell text.
    if (dwStyle != 0 && !IsTimeCell(dwStyle))
        return false;
    text = time.Format(IsTimeCell(dwStyle) ? _T("%X") : _T("%x"));
    return true;
}

void CGridCellDateTime::SetTime(CTime time)
{
    Time = time;
    CString text;
    if (FormatTime(Time, Style, text))
        SetText(text);
}

CSize CGridCellDateTime::GetCellExtent(CDC* pDC)
{
    CSize size = CGridCell::GetCellExtent(pDC);
    size.cy = std::max<LONG>(size.cy, ::GetSystemMetrics(SM_CYHSCROLL));
    return size;
}

BOOL CGridCellDateTime::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar)
{
    // Typing into the cell opens nothing; only a click does.
    if (nChar != VK_LBUTTON || Editing)
        return TRUE;
    Editing = TRUE;
    // The picker deletes itself when its window goes.
    auto* picker = new CInPlaceDateTime(Grid, rect, Style | DTS_UPDOWN, nID, nRow, nCol, GetTextClr(), GetBackClr(),
        &Time, nChar, GetText(), Style, Alive);
    // A constructor cannot return failure, so a missing window handle is the sign of it. Editing
    // is reset so that a later click can try again.
    if (picker->GetSafeHwnd() == nullptr) {
        delete picker;
        Editing = FALSE;
        return FALSE;
    }
    EditWnd = picker;
    return TRUE;
}

void CGridCellDateTime::EndEdit()
{
    if (EditWnd != nullptr)
        static_cast<CInPlaceDateTime*>(EditWnd)->EndEdit();
}

BEGIN_MESSAGE_MAP(CInPlaceDateTime, CDateTimeCtrl)
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CInPlaceDateTime::CInPlaceDateTime(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
    COLORREF crFore, COLORREF crBack, CTime* pTime, UINT nFirstChar, const CString& sInitText, DWORD cellStyle,
    std::weak_ptr<int> cellAlive)
    : TimePtr(pTime), CellAlive(std::move(cellAlive)), Row(nRow), Col(nColumn),
      ForeClr(crFore), BackClr(crBack), InitText(sInitText), CellStyle(cellStyle)
{
    // A time cell's picker edits the time of day on a 24-hour clock, a date
    // cell's the date in the picker's short form.
    const bool timeCell = IsTimeCell(cellStyle);
    if (pParent == nullptr || !Create(dwStyle | WS_CHILD | WS_VISIBLE | WS_BORDER, rect, pParent, nID))
        return;
    SetFont(pParent->GetFont());
    {
        CClientDC dc(this);
        CFont* font = GetFont();
        CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
        const CSize text = dc.GetTextExtent(timeCell ? _T("23:59:59") : _T("12/31/2099"));
        if (old != nullptr)
            dc.SelectObject(old);
        const int width = text.cx + 2 * ::GetSystemMetrics(SM_CXBORDER) + ::GetSystemMetrics(SM_CXVSCROLL);
        // A third is added to the text height, in whole pixels: text 16 high gives 21, plus the
        // two borders.
        const int height = text.cy * 4 / 3 + 2 * ::GetSystemMetrics(SM_CYBORDER);
        MoveWindow(rect.left, rect.top, width, height, TRUE);
    }
    if (TimePtr != nullptr)
        CDateTimeCtrl::SetTime(*TimePtr);
    if (timeCell)
        SetFormat(_T("HH:mm:ss"));
    SetFocus();
    // Keys that would act on the picker rather than enter a value are not passed on. Edit opens it
    // with VK_LBUTTON, so from there nothing is sent.
    const bool passedOn = nFirstChar != VK_LBUTTON && nFirstChar != VK_RETURN
        && !(nFirstChar >= VK_PRIOR && nFirstChar <= VK_DOWN);
    if (passedOn)
        SendMessage(WM_CHAR, nFirstChar);
}

CInPlaceDateTime::~CInPlaceDateTime() = default;

void CInPlaceDateTime::PostNcDestroy()
{
    CDateTimeCtrl::PostNcDestroy();
    // Requires a picker made with new; no member may be touched after this.
    delete this;
}

UINT CInPlaceDateTime::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS;
}

void CInPlaceDateTime::EndEdit()
{
    // Closing takes the focus away, which would end it again.
    if (Ending)
        return;
    // Set before the calls below, which can move the focus and come back here through OnKillFocus.
    Ending = true;
    // Must come before any use of TimePtr, which points into the cell and dangles once the cell is
    // gone.
    if (CellAlive.expired()) {
        // The grid deleted its cells and is going: nothing to write back
        // or tell.
        TimePtr = nullptr;
        if (m_hWnd != nullptr)
            PostMessage(WM_CLOSE);
        return;
    }
    CString text;
    if (m_hWnd != nullptr) {
        GetWindowText(text);
        CTime picked;
        if (TimePtr != nullptr && GetTime(picked) == GDT_VALID) {
            *TimePtr = picked;
            // The cell keeps its own format, not the picker's.
            CGridCellDateTime::FormatTime(picked, CellStyle, text);
        }
        // OnKeyUp has already put the old time back into the picker, so the write above changes
        // nothing; the text must also be the one the edit began with.
        if (LastChar == VK_ESCAPE)
            text = InitText;
    }
    SendEndLabelEdit(*this, Row, Col, text, LastChar);
    if (m_hWnd != nullptr)
        PostMessage(WM_CLOSE);
}

void CInPlaceDateTime::LeaveToGrid(UINT nChar)
{
    // Set before the focus moves, because SetFocus runs OnKillFocus and EndEdit, which reads
    // LastChar, before it returns.
    LastChar = nChar;
    if (CWnd* parent = GetParent())
        parent->SetFocus();
}

void CInPlaceDateTime::OnKillFocus(CWnd* pNewWnd)
{
    CDateTimeCtrl::OnKillFocus(pNewWnd);
    if (pNewWnd != this)
        EndEdit();
}

void CInPlaceDateTime::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    KeyDownSeen = true;
    const bool pageOrArrow = nChar >= VK_PRIOR && nChar <= VK_DOWN && nChar != VK_END && nChar != VK_HOME;
    if (pageOrArrow && ::GetKeyState(VK_CONTROL) < 0) {
        LeaveToGrid(nChar);
        return;
    }
    CDateTimeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceDateTime::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The release of a key pressed before the picker had the focus must not close it, such as a
    // Return still held down when it opened.
    if (!KeyDownSeen) {
        CDateTimeCtrl::OnKeyUp(nChar, nRepCnt, nFlags);
        return;
    }
    if (nChar == VK_ESCAPE) {
        if (TimePtr != nullptr)
            CDateTimeCtrl::SetTime(*TimePtr);
        LeaveToGrid(nChar);
        return;
    }
    if (nChar == VK_TAB || nChar == VK_RETURN) {
        LeaveToGrid(nChar);
        return;
    }
    CDateTimeCtrl::OnKeyUp(nChar, nRepCnt, nFlags);
}
