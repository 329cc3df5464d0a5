// Cell text to and from the clipboard: the Edit commands and the grid's
// text format. Written: one line per shown row joined by CR LF, one field
// per shown column joined by TAB; a cell of the range that is not selected
// gives an empty field. Read: lines split at LF, fields at TAB or comma (so
// "1,000" lands in two cells); an empty line, or nothing after a line's
// last separator, is no field.
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"

#include "FrontEnd/Manager/framework/DropText.h"

#include "Platform/Core/GlobalMemory.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/StdCtrl.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A pasted field longer than this is refused: no cell takes a text that
// size, and it is outside text.
constexpr int kMaxPastedField = 4096;

// The pieces of text between separators, any of `separators` (an empty
// text gives one piece).
std::vector<CString> Split(const CString& text, LPCTSTR separators)
{
    std::vector<CString> parts;
    int start = 0;
    for (int at = 0; at < text.GetLength(); ++at)
        if (std::char_traits<TCHAR>::find(separators, std::char_traits<TCHAR>::length(separators), text[at])) {
            parts.push_back(text.Mid(start, at - start));
            start = at + 1;
        }
    parts.push_back(text.Mid(start));
    return parts;
}

} // namespace

CString CGridCtrl::CellTextForCopy(int nRow, int nCol) const
{
    const CGridCellBase* cell = GetCell(nRow, nCol);
    if (cell == nullptr)
        return CString();
    const LPCTSTR copy = cell->GetCopyText();
    CString text = copy != nullptr && copy[0] != 0 ? CString(copy) : CString(cell->GetText());
    // A separator inside a cell would split it when read back.
    for (TCHAR c : {_T('\t'), _T('\r'), _T('\n')})
        text.Replace(c, _T(' '));
    return text;
}

CString CGridCtrl::GridText(const CCellRange& range, bool bCopyAll) const
{
    CString text;
    bool firstLine = true;
    for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row) {
        if (RowHeights[row] <= 0)
            continue;
        if (!firstLine)
            text += _T("\r\n");
        firstLine = false;
        bool firstField = true;
        for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col) {
            if (ColumnWidths[col] <= 0)
                continue;
            if (!firstField)
                text += _T('\t');
            firstField = false;
            if (bCopyAll || IsCellSelected(row, col))
                text += CellTextForCopy(row, col);
        }
    }
    return text;
}

COleDataSource* CGridCtrl::CopyTextFromGrid(bool bCopyAll)
{
    const CCellRange range = bCopyAll ? GetCellRange() : GetSelectedCellRange();
    if (range.GetMinRow() < 0 || range.GetMinCol() < 0 || !IsValid(range)
        || range.GetMaxRow() < range.GetMinRow() || range.GetMaxCol() < range.GetMinCol())
        return nullptr;
    if (VirtualMode)
        SendCacheHintToParent(range);
    const CString text = GridText(range, bCopyAll);
    if (VirtualMode)
        SendCacheHintToParent(CCellRange(-1, -1, -1, -1));

    const SIZE_T bytes = (static_cast<SIZE_T>(text.GetLength()) + 1) * sizeof(TCHAR);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (block == nullptr)
        return nullptr;
    if (void* bytesAt = ::GlobalLock(block)) {
        std::memcpy(bytesAt, text.GetString(), bytes);
        ::GlobalUnlock(block);
    }
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_UNICODETEXT, block);
    return source;
}

BOOL CGridCtrl::PasteTextToGrid(CCellID cell, COleDataObject* pDataObject, BOOL bSelectPasted)
{
    CString text;
    if (!ReadDroppedText(pDataObject, text))
        return FALSE;
    return PasteText(cell, text, bSelectPasted);
}

BOOL CGridCtrl::PasteText(CCellID cell, const CString& text, BOOL bSelectPasted)
{
    if (!IsValid(cell) || !Editable)
        return FALSE;
    if (const CGridCellBase* target = GetCell(cell.row, cell.col); target != nullptr && target->IsReadOnly())
        return FALSE;

    int maxRow = -1;
    int maxCol = -1;
    int row = cell.row - 1;
    for (const CString& line : Split(text, _T("\n"))) {
        ++row;
        while (row < RowCount && RowHeights[row] == 0)
            ++row;
        if (row >= RowCount)
            break;
        // Nothing after the last separator (a line end, TAB or comma that
        // ends the text) is no field: the cell there keeps its text.
        std::vector<CString> fields = Split(line, _T("\t,"));
        if (fields.back().IsEmpty())
            fields.pop_back();
        int col = cell.col - 1;
        for (CString field : fields) {
            ++col;
            while (col < ColumnCount && ColumnWidths[col] == 0)
                ++col;
            if (col >= ColumnCount)
                break;
            if (field.GetLength() > kMaxPastedField)
                continue;
            field.Trim();
            ValidateAndModifyCellContents(row, col, field);
            SetItemState(row, col, GetItemState(row, col) & ~CellSelected);
            maxRow = std::max(maxRow, row);
            maxCol = std::max(maxCol, col);
        }
    }
    if (bSelectPasted) {
        SetSelectedRange(cell.row, cell.col, maxRow, maxCol, TRUE, TRUE);
    } else {
        ResetSelectedRange();
        if (DrawEnabled && m_hWnd != nullptr)
            Invalidate();
    }
    return TRUE;
}

void CGridCtrl::OnEditCopy()
{
    if (COleDataSource* source = CopyTextFromGrid(false))
        source->SetClipboard();
}

void CGridCtrl::OnEditCut()
{
    if (!Editable)
        return;
    COleDataSource* source = CopyTextFromGrid(false);
    if (source == nullptr)
        return;
    source->SetClipboard();
    CutSelectedText();
}

void CGridCtrl::OnEditPaste()
{
    if (!Editable)
        return;
    const CCellRange selected = GetSelectedCellRange();
    CCellID target;
    if (IsValid(selected))
        target = selected.TopLeft();
    else if (IsValid(FocusCell))
        target = FocusCell;
    else
        target = GetTopleftNonFixedCell();
    if (!IsValid(target))
        return;
    if (CGridCellBase* cell = GetCell(target.row, target.col); cell != nullptr && cell->IsEditing()) {
        if (auto* edit = dynamic_cast<CEdit*>(cell->GetEditWnd())) {
            edit->SendMessage(WM_PASTE, 0, 0);
            return;
        }
    }
    if (::IsClipboardFormatAvailable(CF_UNICODETEXT))
        PasteText(target, qel::gui::GetClipboardText(), TRUE);
}

void CGridCtrl::OnEditSelectAll()
{
    SendMessageToParent(LeftClickDownCell.row, LeftClickDownCell.col, static_cast<int>(LVN_ITEMCHANGING));
    SelectAllCells();
    SendMessageToParent(FocusCell.row, FocusCell.col, static_cast<int>(LVN_ITEMCHANGED));
}

void CGridCtrl::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Editable && GetSelectedCount() > 0);
}

void CGridCtrl::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSelectedCount() > 0);
}

void CGridCtrl::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    const CGridCellBase* cell = IsValid(FocusCell) ? GetCell(FocusCell.row, FocusCell.col) : nullptr;
    pCmdUI->Enable(IsValid(FocusCell) && Editable && (cell == nullptr || !cell->IsReadOnly())
        && ::IsClipboardFormatAvailable(CF_UNICODETEXT));
}

void CGridCtrl::OnUpdateEditSelectAll(CCmdUI* pCmdUI)
{
    // Single-row selection refuses select-all in list mode or not.
    pCmdUI->Enable(SelectionEnabled && !SingleRowSelection);
}
