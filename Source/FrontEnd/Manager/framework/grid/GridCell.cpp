/*
 * Gives the standard cell its property look-up and in-place editing, and the default cells their
 * font and size. A getter returns the cell's own value or, when that is unset, asks the grid's
 * default cell. Editing runs from Edit through OpenEditor, which sets Editing and EditWnd, to
 * OnEndEdit, which clears both; in between the cell refers to the editor but does not own it.
 */
#include "FrontEnd/Manager/framework/grid/GridCell.h"

#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/framework/grid/InPlaceEdit.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/SystemDrawing.h"

IMPLEMENT_DYNCREATE(CGridCell, CGridCellBase)
IMPLEMENT_DYNCREATE(CGridDefaultCell, CGridCell)

CGridCell::CGridCell() = default;
CGridCell::~CGridCell() = default;

void CGridCell::SetFont(const LOGFONT* plf)
{
    if (plf == nullptr) {
        Font.reset();
        return;
    }
    if (Font == nullptr)
        Font = std::make_unique<LOGFONT>();
    *Font = *plf;
}

// The look-up ends at the default cell as long as that has a format of its own, which its
// constructor gives it. Without a grid the result is 0.
DWORD CGridCell::GetFormat() const
{
    if (Format != 0xFFFFFFFF)
        return Format;
    CGridCellBase* def = GetDefaultCell();
    return def != nullptr ? def->GetFormat() : 0;
}

const LOGFONT* CGridCell::GetFont() const
{
    if (Font != nullptr)
        return Font.get();
    CGridCellBase* def = GetDefaultCell();
    return def != nullptr ? def->GetFont() : nullptr;
}

CFont* CGridCell::GetFontObject() const
{
    // Font objects for own fonts are kept by the grid, so a cell with an own font but no grid
    // yields null.
    if (Font != nullptr)
        return Grid != nullptr ? Grid->GetCachedFont(*Font) : nullptr;
    CGridCellBase* def = GetDefaultCell();
    return def != nullptr ? def->GetFontObject() : nullptr;
}

UINT CGridCell::GetMargin() const
{
    if (Margin != 0xFFFFFFFF)
        return Margin;
    CGridCellBase* def = GetDefaultCell();
    return def != nullptr ? def->GetMargin() : 0;
}

void CGridCell::Reset()
{
    CGridCellBase::Reset();
    Text.Empty();
    Image = -1;
    Format = 0xFFFFFFFF;
    Data = 0;
    // The cell needs SetGrid again before it can be drawn or find its default cell.
    Grid = nullptr;
    Editing = FALSE;
    EditWnd = nullptr;
    TextClr = CLR_DEFAULT;
    BackClr = CLR_DEFAULT;
    Margin = 0xFFFFFFFF;
    Font.reset();
}

BOOL CGridCell::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar)
{
    const DWORD format = GetFormat();
    // Right alignment wins when both bits are set.
    const DWORD style = (format & DT_RIGHT) ? ES_RIGHT : (format & DT_CENTER) ? ES_CENTER : ES_LEFT;
    return OpenEditor(nRow, nCol, rect, nID, nChar, style, CInPlaceEdit::ModeText);
}

BOOL CGridCell::OpenEditor(int nRow, int nCol, CRect rect, UINT nID, UINT nChar, DWORD style, int mode,
    int precision, bool negative)
{
    // An editor already open takes the character; a second would leave the
    // first without a cell to report to.
    if (Editing) {
        if (EditWnd != nullptr)
            EditWnd->SendMessage(WM_CHAR, nChar);
        return TRUE;
    }
    // Set before construction, so a call arriving while the window is being made takes the branch
    // above and opens no second editor; EditWnd is still null then, and no character is sent.
    Editing = TRUE;
    // The editor deletes itself when its window goes.
    auto* editor = new CInPlaceEdit(Grid, rect, style, nID, nRow, nCol, GetText(), nChar, mode);
    if (editor->GetSafeHwnd() == nullptr) {
        // No window was made, so nothing would ever delete it.
        delete editor;
        // Left set, the flag would make each later call return TRUE with no editor open.
        Editing = FALSE;
        return FALSE;
    }
    editor->SetPrecision(precision);
    editor->SetNegative(negative);
    EditWnd = editor;
    return TRUE;
}

void CGridCell::EndEdit()
{
    if (EditWnd != nullptr)
        static_cast<CInPlaceEdit*>(EditWnd)->EndEdit();
}

void CGridCell::OnEndEdit()
{
    Editing = FALSE;
    EditWnd = nullptr;
}

CGridDefaultCell::CGridDefaultCell()
{
    Format = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    // The system's message font.
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof(ncm);
    // SetFont measures as well, so only the failed query needs to call Measure itself.
    if (::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        SetFont(&ncm.lfMessageFont);
    else
        Measure();
}

CGridDefaultCell::~CGridDefaultCell() = default;

// The font is kept in LogFont, not in the base's Font, so IsDefaultFont stays true for this cell
// and CopyFrom hands on a null font.
void CGridDefaultCell::SetFont(const LOGFONT* plf)
{
    if (plf == nullptr)
        return;
    LogFont = *plf;
    FontObject.DeleteObject();
    FontObject.CreateFontIndirect(&LogFont);
    Measure();
}

CFont* CGridDefaultCell::GetFontObject() const
{
    return FontObject.GetSafeHandle() != nullptr ? const_cast<CFont*>(&FontObject) : nullptr;
}

// Overwrites margin, width and height, so sizes set before a font change are lost. For text 15
// pixels high the height becomes 15 * 4 / 3 = 20 without a grid, or 22 with a grid whose factor is
// 1.5.
void CGridDefaultCell::Measure()
{
    HDC screen = ::GetDC(nullptr);
    if (screen == nullptr) {
        Margin = 3;
        Width = 40;
        Height = 16;
        return;
    }
    CDC* dc = CDC::FromHandle(screen);
    CFont* old = FontObject.GetSafeHandle() != nullptr ? dc->SelectObject(&FontObject) : nullptr;
    Margin = static_cast<UINT>(dc->GetTextExtent(_T(" "), 1).cx);
    const CSize size = dc->GetTextExtent(_T(" XXXXXXXXXXXX "), 14);
    Width = size.cx;
    Height = Grid != nullptr ? static_cast<int>(size.cy * Grid->GetHeightMulti()) : size.cy * 4 / 3;
    if (old != nullptr)
        dc->SelectObject(old);
    ::ReleaseDC(nullptr, screen);
}
