// The ladder view's symbol box (a typed or chosen symbol reaching the
// frame, the box's colour while another symbol is typed), drops of a
// symbol, the view commands for the column headers, the scroll bar and the
// column sizes, and the reordering of the ladder's columns by drag.
#include "FrontEnd/Manager/trading/ladder/DomeView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {

// COLORREF keeps its bytes as 0x00BBGGRR, so 0xC67200 is blue 198, green 114, red 0: a blue, not
// an orange.
constexpr COLORREF TypingBack = 0xC67200;
constexpr COLORREF TypingText = 0xFFFFFF;
constexpr COLORREF QuietBack = 0x181818;
constexpr COLORREF QuietText = 0xE6E6E6;

} // namespace

void CDomeView::OnSymbolKillFocus()
{
    if (m_Frame == nullptr)
        return;
    // The focus moving inside the box (into its edit) is no leaving.
    const HWND focus = ::GetFocus();
    const HWND box = m_SymbolCombo.GetSafeHwnd();
    if (focus != nullptr && (focus == box || ::IsChild(box, focus)))
        return;
    // Both ways out of the box, here and in OnSymbolSelEndOk, clear m_SymbolTypingReturn first, so
    // ChangeSymbol already finds it null. The empty string means that the text left in the box is
    // not handed over.
    m_Frame->m_SymbolTypingReturn = nullptr;
    m_Frame->ChangeSymbol(CString(), false, true);
}

void CDomeView::OnSymbolSelEndOk()
{
    if (m_Frame == nullptr)
        return;
    m_Frame->m_SymbolTypingReturn = nullptr;
    // With nothing selected GetCurSel gives CB_ERR (-1). The text then stays empty and
    // ChangeSymbol gets the same empty string as when the focus is lost.
    const int sel = m_SymbolCombo.GetCurSel();
    CString text;
    if (sel >= 0)
        m_SymbolCombo.GetLBText(sel, text);
    m_Frame->ChangeSymbol(text, false, true);
}

LRESULT CDomeView::OnIdleUpdate(WPARAM, LPARAM)
{
    // Controls without an update handler keep their state.
    UpdateDialogControls(this, FALSE);
    // Checked on idle, the colour follows the text however it was changed. While the colour
    // stands, ShowSymbolState returns early, so the repeated call costs little.
    ShowSymbolState();
    return 0;
}

void CDomeView::ShowLoadedSymbol(const CString& symbol)
{
    if (m_SymbolCombo.GetSafeHwnd() == nullptr)
        return;
    m_SymbolCombo.SetWindowText(symbol);
    m_SymbolCombo.AddStringToHistory();
    const HWND focus = ::GetFocus();
    const HWND box = m_SymbolCombo.GetSafeHwnd();
    if (focus != nullptr && (focus == box || ::IsChild(box, focus))) {
        // With the focus in the box the whole text is selected, so the next key typed replaces the
        // symbol instead of adding to it.
        m_SymbolCombo.SetEditSel(0, -1);
        if (m_SymbolCombo.m_edit.GetSafeHwnd() != nullptr)
            m_SymbolCombo.m_edit.SendMessage(EM_SCROLLCARET);
    }
    ShowSymbolState();
}

void CDomeView::ShowSymbolState()
{
    if (m_Frame == nullptr || m_SymbolCombo.GetSafeHwnd() == nullptr)
        return;
    CString text;
    m_SymbolCombo.GetWindowText(text);
    text.Trim();
    // Apart from outer blanks the comparison is exact: case counts, and an emptied box counts as
    // typing while the frame has a symbol.
    const bool typing = text != m_Frame->m_Symbol;
    const COLORREF back = typing ? TypingBack : QuietBack;
    // The handle test lets a call through when the colour already matches but no brush exists yet.
    if (back == m_BackColour && m_BackBrush.GetSafeHandle() != nullptr)
        return;
    m_BackColour = back;
    m_TextColour = typing ? TypingText : QuietText;
    // The old brush has to go before CreateSolidBrush, as a CBrush holds one handle at a time.
    m_BackBrush.DeleteObject();
    m_BackBrush.CreateSolidBrush(m_BackColour);
    m_SymbolCombo.Invalidate();
}

void CDomeView::SizeHeaderRows(bool ladder)
{
    for (CGridCtrl* grid : {&m_BidGrid, &m_AskGrid}) {
        if (grid->GetSafeHwnd() == nullptr || grid->GetRowCount() < 1)
            continue;
        // Row 0 is the header. Hidden, it has height 0; shown, it gets 1.44 times the height of
        // row 1 in whole pixels, so 20 gives 2880 / 100 = 28. A grid with the header alone has no
        // row to measure and keeps its height.
        if (!m_ShowHeader)
            grid->SetRowHeight(0, 0);
        else if (grid->GetRowCount() >= 2)
            grid->SetRowHeight(0, grid->GetRowHeight(1) * 144 / 100);
        grid->ResetScrollBars();
        grid->Invalidate();
    }
    if (!ladder || m_LadderGrid.GetSafeHwnd() == nullptr)
        return;
    if (m_ShowHeader && m_LadderGrid.GetRowCount() < 2) {
        ColumnArray columns;
        GetLadderColumns(columns);
        SetupLadderColumns(columns);
    } else {
        SizeHeaderRow();
    }
    InvalidateLadder();
}

void CDomeView::OnColumnHeaders()
{
    m_ShowHeader = !m_ShowHeader;
    SizeHeaderRows(true);
    AutoSizeBookColumns(false);
}

void CDomeView::OnScrollBar()
{
    m_ShowScroll = !m_ShowScroll;
    if (m_AskGrid.GetSafeHwnd() != nullptr) {
        m_AskGrid.SetShowScrollBars(m_ShowScroll);
        m_AskGrid.SetMouseWheel(m_ShowScroll);
        m_AskGrid.Invalidate();
        m_AskGrid.ResetScrollBars();
    }
    RelayoutView();
}

void CDomeView::OnUpdateScrollBar(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_ShowScroll);
}

void CDomeView::OnAutoSizeColumns()
{
    AutoSizeBookColumns(true);
}

void CDomeView::OnUpdateAutoSizeColumns(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_PriceLadderMode);
}

std::vector<int> CDomeView::MovedColumnOrder(std::vector<int> kinds, int from, int to)
{
    const int count = static_cast<int>(kinds.size());
    // `to` names a gap between columns, so it may equal count (behind the last column), while
    // `from` must be below count. Values out of range give the order back unchanged.
    if (from < 0 || from >= count || to < 0 || to > count || from == to)
        return kinds;
    const int kind = kinds[static_cast<std::size_t>(from)];
    kinds.erase(kinds.begin() + from);
    // Erasing shifts the later columns left, so a target to the right of `from` drops by one. {10,
    // 20, 30, 40} with from 1 and to 3: 20 is taken out, `at` is 2 and the result is {10, 30, 20,
    // 40}. With to = from + 1 the order comes out as it was.
    const int at = to < from ? to : to - 1;
    kinds.insert(kinds.begin() + std::clamp(at, 0, count - 1), kind);
    return kinds;
}

LRESULT CDomeView::OnLadderColumnMoved(WPARAM, LPARAM lParam)
{
    // The low word is the column's old position, the high word the gap it was dropped in:
    // 0x00030001 is from 1 to 3.
    const int from = static_cast<int>(lParam & 0xFFFF);
    const int to = static_cast<int>((static_cast<DWORD>(lParam) >> 16) & 0xFFFF);
    ColumnArray columns;
    GetLadderColumns(columns);
    std::vector<int> kinds;
    for (INT_PTR i = 0; i < columns.GetSize(); ++i)
        kinds.push_back(columns[i].Id);
    const std::vector<int> order = MovedColumnOrder(kinds, from, to);
    if (order == kinds)
        return 0;
    ColumnArray moved;
    // Columns are found again by Id, so the Ids must be unique: two columns sharing one would each
    // be added twice.
    for (int kind : order)
        for (INT_PTR i = 0; i < columns.GetSize(); ++i)
            if (columns[i].Id == kind)
                moved.Add(columns[i]);
    SetupLadderColumns(moved);
    return 0;
}

DWORD CDomeView::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    // Every drag is offered as a copy whatever it carries; the data is read only in OnDrop, which
    // can still refuse it.
    return DROPEFFECT_COPY;
}

BOOL CDomeView::OnDrop(COleDataObject* pDataObject, DWORD, CPoint)
{
    CString text;
    if (pDataObject == nullptr || !ReadDroppedText(pDataObject, text))
        return FALSE;
    return DropSymbolText(text) ? TRUE : FALSE;
}

bool CDomeView::DropSymbolText(const CString& text)
{
    // A drop may come from any program: only a record that reads whole and
    // passes the loadable test is taken.
    CDragAndDropInfo info;
    if (m_Frame == nullptr || !info.DecodeFixString(text) || !info.IsLoadable())
        return false;
    const CString symbol = info.m_SymList.GetHead();
    if (symbol.IsEmpty())
        return false;
    m_Frame->ChangeSymbol(symbol, false, false);
    ReallySetForegroundWindow(m_Frame);
    return true;
}
